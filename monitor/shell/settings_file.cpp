// The settings file beside the executable: loading it into the controls, which are the live
// settings, and writing them all back.
#include <functional>
#include <string>
#include <string_view>

#include "common/addresses.h"
#include "common/ini_file.h"
#include "common/path_rules.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The page refresh mode as stored: 0 unchecked, 1 checked, 2 grayed.
ui::TCheckBoxState refreshModeState(int stored) {
    switch (stored) {
        case 1:
            return ui::TCheckBoxState::Checked;
        case 2:
            return ui::TCheckBoxState::Grayed;
        default:
            return ui::TCheckBoxState::Unchecked;
    }
}

int storedRefreshMode(ui::TCheckBoxState state) {
    switch (state) {
        case ui::TCheckBoxState::Checked:
            return 1;
        case ui::TCheckBoxState::Grayed:
            return 2;
        case ui::TCheckBoxState::Unchecked:
            break;
    }
    return 0;
}

// A list that selects nothing could not show the stored choice: its definition file was
// missing or unreadable, or is shorter than the stored position. Its -1 would take the user's
// thermometer or page away for good, so the file keeps the choice it has.
void setChoice(common::IniChanges& changes, std::string_view key, const ui::TComboBox& list) {
    if (list.ItemIndex() >= 0) changes.setInteger("Main", key, list.ItemIndex());
}

}  // namespace

std::string TMain::settingsPath() const {
    return common::withExtension(services_.files.executablePath(), ".ini");
}

// Each assignment may run the control's handler at once (check boxes on a real change,
// Edit4 and Edit5 on a new text), so the order is part of the behaviour. A value whose handler
// fails shows its error, and the values after it are still loaded.
void TMain::loadSettings() {
    // One read, so the controls get one version of the file even while it is being saved.
    const common::IniValues ini = common::IniFile(settingsPath(), services_.files).read();
    const std::function<void()> steps[] = {
        [&] {
            const std::string downloader = ini.readString("ZiskDat", "Gorlan", "");
            Gorlanpath.SetText(downloader.empty() ? defaultDownloaderPath() : downloader);
        },
        [&] { Edit6.SetText(ini.readString("ZiskDat", "Timeout", "30")); },
        [&] { Edit7.SetText(ini.readString("ZiskDat", "TimeoutRetry", "5")); },
        [&] { CheckBox9.SetState(refreshModeState(ini.readInteger("ZiskDat", "WCObnov", 0))); },
        [&] { Edit1.SetText(ini.readString("Main", "TepInt", "30")); },
        [&] { Edit4.SetText(ini.readString("Main", "PocInt", "30")); },
        [&] { Edit5.SetText(ini.readString("Main", "WCmInt", "30")); },
        [&] { CheckBox2.SetChecked(ini.readBool("Obecne", "Offline", false)); },
        [&] { CheckBox3.SetChecked(ini.readBool("Obecne", "SaveExit", false)); },
        [&] { CheckBox4.SetChecked(ini.readBool("Obecne", "StartTep", true)); },
        [&] { CheckBox6.SetChecked(ini.readBool("Obecne", "NeaktPWC", false)); },
        [&] { CheckBox7.SetChecked(ini.readBool("Obecne", "StartMin", false)); },
        [&] {
            server.SetText(ini.readString("Obecne", "Server", common::kDefaultDataServer));
            serverChosenByUser = true;
        },
        [&] { CheckBox8.SetChecked(ini.readBool("Obecne", "CheckVer", true)); },
        [&] { Edit2.SetText(ini.readString("TinyTep", "Alpha", "200")); },
        [&] { CheckBox1.SetChecked(ini.readBool("TinyTep", "OpOver", true)); },
        [&] { CheckBox5.SetChecked(ini.readBool("TinyTep", "AOT", true)); },
        // Choosing by code runs no handler, so the choices are acted on here. A position
        // beyond a list that has since become shorter selects nothing.
        [&] {
            ComboBox1.SetItemIndex(ini.readInteger("Main", "OnLineTep", 0));
            ComboBox1Change(this);
        },
        [&] {
            ComboBox2.SetItemIndex(ini.readInteger("Main", "PocWebCam", 0));
            ComboBox2Change(this);
        },
    };
    for (const std::function<void()>& step : steps) guarded(step);
}

// Saved as one change: the file has either all the new values or all the former ones, also
// when the program is ended in the middle of the save or the file cannot be written.
void TMain::Button2Click(ui::TObject*) {
    common::IniChanges changes;
    changes.setString("Main", "TepInt", Edit1.Text())
        .setString("Main", "PocInt", Edit4.Text())
        .setString("Main", "WCmInt", Edit5.Text());
    setChoice(changes, "OnLineTep", ComboBox1);
    setChoice(changes, "PocWebCam", ComboBox2);
    common::IniFile(settingsPath(), services_.files)
        .write(changes.setString("ZiskDat", "Gorlan", Gorlanpath.Text())
                   .setString("ZiskDat", "Timeout", Edit6.Text())
                   .setString("ZiskDat", "TimeoutRetry", Edit7.Text())
                   .setInteger("ZiskDat", "WCObnov", storedRefreshMode(CheckBox9.State()))
                   .setBool("Obecne", "Offline", CheckBox2.Checked())
                   .setBool("Obecne", "SaveExit", CheckBox3.Checked())
                   .setBool("Obecne", "StartTep", CheckBox4.Checked())
                   .setBool("Obecne", "NeaktPWC", CheckBox6.Checked())
                   .setBool("Obecne", "StartMin", CheckBox7.Checked())
                   .setString("Obecne", "Server", server.Text())
                   .setBool("Obecne", "CheckVer", CheckBox8.Checked())
                   .setString("TinyTep", "Alpha", Edit2.Text())
                   .setBool("TinyTep", "OpOver", CheckBox1.Checked())
                   .setBool("TinyTep", "AOT", CheckBox5.Checked()));
}

void TMain::Uloitnastaven1Click(ui::TObject* Sender) {
    const auto answer = application().MessageDlg("Opravdu si přejete uložit nastavení programu?",
                                                 ui::TMsgDlgType::Confirmation,
                                                 {ui::TMsgDlgBtn::Yes, ui::TMsgDlgBtn::No});
    if (answer == ui::TModalResult::Yes) Button2Click(Sender);
}

}  // namespace monitor
