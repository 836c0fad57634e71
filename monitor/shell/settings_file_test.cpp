/*
 * Tests of loading the settings file into the form's controls and saving them back, run on a
 * headless monitor whose files live in memory. Loading is checked value by value against what the
 * stored text or the defaults should show. It is also checked for the handlers it runs: Offline,
 * and the stored thermometer, which must act on the downloader and server read before it. Saving
 * is checked for a full round trip, for the exact bytes and entry order, for the menu's confirming
 * question, for stored choices the lists cannot show, and for a file that cannot be written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/ini_file.h"
#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using ui::TCheckBoxState;

// The fixture is itself the monitor, so tests reach files, main and shell directly; every test
// here starts with the sample definition files in place.
class MonitorSettings : public ::testing::Test, public HeadlessMonitor {
protected:
    void SetUp() override { writeSampleDefinitions(files); }
};

// Names the three states of a check box, so a grayed box is told apart from an unchecked one in
// the expected strings.
std::string stateOf(const ui::TCheckBox& box) {
    switch (box.State()) {
        case TCheckBoxState::Checked:
            return "checked";
        case TCheckBoxState::Grayed:
            return "grayed";
        case TCheckBoxState::Unchecked:
            break;
    }
    return "unchecked";
}

// Each case loads one stored text into a fresh monitor and reads one control. The cases show the
// rules at work: "yes" and 2 count as true, "0x0" as false, sections and keys match whatever their
// letter case, and "0x03" reads as 3. PocWebCam=7 lies past the sample page list, so it selects
// -1. Timeout=abc is kept as typed, and an empty Gorlan falls back to the default downloader path.
TEST_F(MonitorSettings, StoredValuesAndTheirDefaults) {
    using Probe = std::function<std::string(const TMain&)>;
    const Probe startTep = [](const TMain& m) { return stateOf(m.CheckBox4); };
    const Probe thermometer = [](const TMain& m) {
        return std::to_string(m.ComboBox1.ItemIndex());
    };
    const Probe page = [](const TMain& m) { return std::to_string(m.ComboBox2.ItemIndex()); };
    const Probe timeout = [](const TMain& m) { return m.Edit6.Text(); };
    const Probe downloader = [](const TMain& m) { return m.Gorlanpath.Text(); };
    const Probe refreshMode = [](const TMain& m) { return stateOf(m.CheckBox9); };
    const Probe serverText = [](const TMain& m) { return m.server.Text(); };
    const struct {
        const char* file;
        Probe probe;
        const char* shown;
    } cases[] = {
        {"[Obecne]\r\nStartTep=yes\r\n", startTep, "checked"},
        {"[Obecne]\r\nStartTep=0x0\r\n", startTep, "unchecked"},
        {"[obecne]\r\nstarttep=0\r\n", startTep, "unchecked"},
        {"[Obecne]\r\nStartTep=2\r\n", startTep, "checked"},
        {"[Main]\r\nOnLineTep=0x03\r\n", thermometer, "3"},
        {"[Main]\r\nOnLineTep=1\r\nPocWebCam=7\r\n", page, "-1"},
        {"[ZiskDat]\r\nTimeout=abc\r\n", timeout, "abc"},
        {"[ZiskDat]\r\nGorlan=\r\n", downloader, "C:\\Zorbit2\\gorlan.exe"},
        {"[ZiskDat]\r\nGorlan=D:\\Nástroje\\gorlan.exe\r\n", downloader,
         "D:\\Nástroje\\gorlan.exe"},
        {"[ZiskDat]\r\nWCObnov=2\r\n", refreshMode, "grayed"},
        {"[ZiskDat]\r\nWCObnov=1\r\n", refreshMode, "checked"},
        {"[Obecne]\r\nServer=file://C:/Zorbit2/Data/\r\n", serverText, "file://C:/Zorbit2/Data/"},
    };
    // A new monitor for each case, so no value is left over from the case before.
    for (const auto& c : cases) {
        HeadlessMonitor monitor;
        writeSampleDefinitions(monitor.files);
        // Written in the file's single-byte encoding, so the case with a non-ASCII folder name
        // tests how that text is read back.
        writeCp1250(monitor.files, kSettingsPath, c.file);
        monitor.main.Show();
        EXPECT_EQ(c.probe(monitor.main), c.shown) << c.file;
    }
}

// Offline=1 alone must run CheckBox2's handler while loading; the caption shows it, and the shell
// starts nothing.
TEST_F(MonitorSettings, OfflineStoredRunsItsHandlerAndLeavesTheRestAtDefaults) {
    files.writeFile(kSettingsPath, "[Obecne]\r\nOffline=1\r\n");
    main.Show();

    EXPECT_TRUE(main.offline());
    EXPECT_EQ(main.Caption(), "Zorbit2 [Offline]");
    EXPECT_TRUE(shell.opened.empty());
    // StartTep is missing from the file, so its default (true) applies, and Edit1 keeps its
    // default of 30.
    EXPECT_TRUE(main.readingsAtStart());
    EXPECT_EQ(main.Edit1.Text(), "30");
}

// OnLineTep=1 makes loadSettings run ComboBox1Change, which starts the downloader. Gorlan and
// Server are loaded before the choice, so the job uses both. The server text ends in "/" and the
// list item begins with "/", which gives the doubled slash. StartTep=0 and CheckVer=0 leave this
// choice as the only thing the shell is asked to open.
TEST_F(MonitorSettings, TheStoredChoiceActsOnTheSettingsLoadedBeforeIt) {
    files.writeFile(kSettingsPath,
                    "[ZiskDat]\r\nGorlan=D:\\G\\gorlan.exe\r\n[Obecne]\r\nStartTep=0\r\n"
                    "CheckVer=0\r\nServer=http://127.0.0.1:9/\r\n[Main]\r\nOnLineTep=1\r\n");
    main.Show();

    EXPECT_EQ(shell.opened, std::vector<std::string>{"D:\\G\\gorlan.exe"});
    EXPECT_EQ(shell.parameters, std::vector<std::string>{"http://127.0.0.1:9//online/brno.php"});
}

// Each value differs from its default and from the form's design value.
void setEverySetting(TMain& m) {
    // Each value set by code runs no ComboBox handler, but every one must still reach the file.
    m.Edit1.SetText("15");
    m.Edit4.SetText("60");
    m.Edit5.SetText("45");
    m.ComboBox1.SetItemIndex(2);
    m.ComboBox2.SetItemIndex(1);
    m.Gorlanpath.SetText("D:\\Počasí\\gorlan.exe");
    m.Edit6.SetText("20");
    m.Edit7.SetText("3");
    m.CheckBox9.SetState(TCheckBoxState::Grayed);
    m.CheckBox2.SetChecked(true);
    m.CheckBox3.SetChecked(true);
    m.CheckBox4.SetChecked(false);
    m.CheckBox6.SetChecked(true);
    m.CheckBox7.SetChecked(true);
    m.server.SetText("http://127.0.0.1:9/");
    m.CheckBox8.SetChecked(false);
    m.Edit2.SetText("128");
    m.CheckBox1.SetChecked(false);
    m.CheckBox5.SetChecked(false);
}

std::string everySetting(const TMain& m) {
    std::string all;
    // Edit2 is cast so that the braced list has a single element type.
    for (const ui::TEdit* edit : {&m.Edit1, &m.Edit4, &m.Edit5, &m.Gorlanpath, &m.Edit6, &m.Edit7,
                                  static_cast<const ui::TEdit*>(&m.Edit2)})
        all += edit->Text() + "|";
    for (const ui::TCheckBox* box :
         {&m.CheckBox9, &m.CheckBox2, &m.CheckBox3, &m.CheckBox4, &m.CheckBox6, &m.CheckBox7,
          &m.CheckBox8, &m.CheckBox1, &m.CheckBox5})
        all += stateOf(*box) + "|";
    // One string joins every control's value, so a single comparison names all the fields that
    // differ.
    return all + std::to_string(m.ComboBox1.ItemIndex()) + "|" +
           std::to_string(m.ComboBox2.ItemIndex()) + "|" + m.server.Text();
}

// Saves every changed value, then loads the saved bytes into a second monitor that has the same
// definitions. Both monitors must show the same values.
TEST_F(MonitorSettings, WhatIsSavedIsLoadedBack) {
    main.Show();
    setEverySetting(main);
    main.Button2.userClick();

    HeadlessMonitor next;
    writeSampleDefinitions(next.files);
    next.files.writeFile(kSettingsPath, files.readFile(kSettingsPath).value());
    next.main.Show();

    EXPECT_EQ(everySetting(next.main), everySetting(main));
}

// Compared byte for byte. The entries come in the order Button2Click sets them: Main, with both
// list choices, then ZiskDat, Obecne and TinyTep. The untouched values are the load defaults (30,
// 30, 30, 5, 200), and the Server line holds the text the loaded default put there.
TEST_F(MonitorSettings, SavingWritesEveryEntryInItsOrder) {
    main.Show();
    main.ComboBox2.SetItemIndex(1);
    main.CheckBox9.SetState(TCheckBoxState::Grayed);
    main.Gorlanpath.SetText("C:\\Počasí\\gorlan.exe");

    main.Button2.userClick();

    EXPECT_EQ(files.readFile(kSettingsPath),
              "[Main]\r\nTepInt=30\r\nPocInt=30\r\nWCmInt=30\r\nOnLineTep=0\r\nPocWebCam=1\r\n"
              "\r\n[ZiskDat]\r\nGorlan=C:\\Po\xE8"
              "as\xED\\gorlan.exe\r\nTimeout=30\r\n"
              "TimeoutRetry=5\r\nWCObnov=2\r\n"
              "\r\n[Obecne]\r\nOffline=0\r\nSaveExit=0\r\nStartTep=1\r\nNeaktPWC=0\r\n"
              "StartMin=0\r\nServer=http://127.0.0.1:8765/\r\nCheckVer=1\r\n"
              "\r\n[TinyTep]\r\nAlpha=200\r\nOpOver=1\r\nAOT=1\r\n");
}

// No settings file exists at first, so whether it exists afterwards shows whether the save ran:
// only the Yes answer writes one.
TEST_F(MonitorSettings, TheMenuAsksBeforeSaving) {
    for (const auto answer : {ui::TModalResult::No, ui::TModalResult::Yes}) {
        HeadlessMonitor monitor;
        monitor.backend.dialogs.answer(answer);

        monitor.main.Uloitnastaven1.userClick();

        ASSERT_EQ(monitor.backend.dialogs.shown().size(), 1u);
        EXPECT_EQ(monitor.backend.dialogs.shown()[0],
                  (ui::headless::ShownDialog{ui::headless::ShownDialog::Kind::Message,
                                             ui::TMsgDlgType::Confirmation,
                                             "Opravdu si přejete uložit nastavení programu?",
                                             {ui::TMsgDlgBtn::Yes, ui::TMsgDlgBtn::No}}));
        EXPECT_EQ(monitor.files.exists(kSettingsPath), answer == ui::TModalResult::Yes);
    }
}

// A definition file that cannot be read leaves its list empty, and a shorter one leaves the
// stored position beyond its list: either way the list selects nothing, and closing with
// "save on exit" keeps the stored choice for the next start. A choice made since is saved.
TEST(MonitorSettingsSave, ClosingKeepsTheStoredChoicesThatTheListsCouldNotShow) {
    using Files = sys::fake::MemoryFileSystem;
    // Three ways for the lists to select nothing while the stored file asks for thermometer 3 and
    // page 1: files removed, files unreadable, or files too short.
    const auto noDefinitions = [](Files& files) {
        files.remove(kTplPath);
        files.remove(kPwcPath);
    };
    const auto heldDefinitions = [](Files& files) {
        files.lockAgainstReading(kTplPath);
        files.lockAgainstReading(kPwcPath);
    };
    // One item in each list, so the stored positions 3 and 1 are both out of range.
    const auto shorterDefinitions = [](Files& files) {
        writeCp1250(files, kTplPath, "[Main]\r\n1N=Praha-Ruzyně\r\n1C=/online/praha.php\r\n");
        writeCp1250(files, kPwcPath, "[Main]\r\n1N=Čechy\r\n1C=http://127.0.0.1:8765/c.php\r\n");
    };
    const auto noPages = [](Files& files) { files.remove(kPwcPath); };
    const auto wholeDefinitions = [](Files&) {};
    // Example: with the shorter lists both choices read -1, so setChoice writes neither, and 3 and
    // 1 survive. With noPages, the thermometer chosen anew (1) is saved, while the empty page list
    // keeps the stored 1.
    const struct {
        const char* name;
        std::function<void(Files&)> definitions;
        int thermometerChosen;  // -1: none chosen
        int pageChosen;
        int thermometerSaved;
        int pageSaved;
    } cases[] = {
        {"no definition files", noDefinitions, -1, -1, 3, 1},
        {"definition files held by another process", heldDefinitions, -1, -1, 3, 1},
        {"lists shorter than the stored positions", shorterDefinitions, -1, -1, 3, 1},
        {"a thermometer chosen, no pages", noPages, 1, -1, 1, 1},
        {"both chosen anew", wholeDefinitions, 2, 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessMonitor monitor;
        writeSampleDefinitions(monitor.files);
        c.definitions(monitor.files);
        // SaveExit=1 makes closing save; CheckVer=0 keeps the version check out of the way.
        monitor.files.writeFile(kSettingsPath,
                                "[Main]\r\nOnLineTep=3\r\nPocWebCam=1\r\n"
                                "[Obecne]\r\nSaveExit=1\r\nCheckVer=0\r\n");
        monitor.main.Show();
        if (c.thermometerChosen >= 0) monitor.main.ComboBox1.userSelect(c.thermometerChosen);
        if (c.pageChosen >= 0) monitor.main.ComboBox2.userSelect(c.pageChosen);

        // Closing from the menu goes through the save on exit.
        monitor.main.Konec1.userClick();

        const common::IniValues saved = common::IniFile(kSettingsPath, monitor.files).read();
        // A default of -9 tells a missing entry apart from any position that was actually written.
        EXPECT_EQ(saved.readInteger("Main", "OnLineTep", -9), c.thermometerSaved);
        EXPECT_EQ(saved.readInteger("Main", "PocWebCam", -9), c.pageSaved);
    }
}

// Read-only, or held by another process past the retries: the save fails whole, and the
// file keeps every former value.
TEST(MonitorSettingsSave, AFileThatCannotBeWrittenIsReportedAndKeptAsItWas) {
    // The former file must come through unchanged and untouched: same bytes, no partial write.
    constexpr char kFormer[] = "[Main]\r\nTepInt=45\r\n";
    for (const bool heldByAnotherProcess : {false, true}) {
        HeadlessMonitor monitor;
        monitor.files.writeFile(kSettingsPath, kFormer);
        if (heldByAnotherProcess) {
            monitor.files.lockAgainstReading(kSettingsPath);
        } else {
            monitor.files.makeReadOnly(kSettingsPath);
        }

        monitor.main.Button2.userClick();

        // The failure reaches the user as one error box giving the file's path.
        EXPECT_EQ(monitor.errorBoxes(),
                  std::vector<std::string>{"Unable to write to C:\\Zorbit2\\zorbit2.ini"});
        // Unlocked first, so the file can be read back when it was held against reading.
        monitor.files.unlock(kSettingsPath);
        EXPECT_EQ(monitor.files.readFile(kSettingsPath), kFormer);
    }
}

}  // namespace
}  // namespace monitor
