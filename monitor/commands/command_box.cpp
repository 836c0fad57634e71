// The command box of the settings panel: maintenance and diagnostic commands, run when Enter
// is released over the box.
#include <functional>
#include <string>

#include "common/cp1250.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

constexpr ui::TKey kEnter = 13;
// The main window's size as first designed.
constexpr int kOriginalWidth = 459;
constexpr int kOriginalHeight = 468;

}  // namespace

void TMain::fillCommandBox() {
    CmdL.SetSorted(true);
    for (const char* command :
         {"DelAppINI", "FullEchoOff", "FullEchoOn", "Kelmar", "GorlanVer", "Offline", "Online",
          "ProxySetup", "Restart", "RestoreDataINI", "Ver", "WinOrigSize"})
        CmdL.AddItem(command);
}

void TMain::CmdLKeyUp(ui::TObject*, ui::TKey& Key, ui::TShiftState) {
    if (Key != kEnter || CmdL.Text().empty()) return;
    const std::string reply = runCommand(CmdL.Text());
    if (!reply.empty()) inform(reply);
    CmdL.SetText("");
}

std::string TMain::runCommand(const std::string& text) {
    struct Command {
        const char* name;
        bool anySpelling;
        std::function<std::string()> run;
    };
    const auto withoutReply = [](const std::function<void()>& effect) {
        return [effect] {
            effect();
            return std::string();
        };
    };
    const Command commands[] = {
        {"ShowPocasiVariable", false, [this] { return Pocasi.Text(); }},
        {"ver", true, [this] { return "Verze programu Zorbit2:\n" + monitorVersion; }},
        {"gorlanver", true,
         [this] { return "Verze downloaderu dat Gorlan:\n" + certifiedDownloaderVersion; }},
        {"Restart", false, withoutReply([this] { restartProgram(); })},
        {"DelAppINI", false,
         [this] {
             services_.files.remove(dataPath("zorbit2.ini"));
             return std::string("INI soubor smazán");
         }},
        {"FullEchoOn", false, withoutReply([this] { fullEcho = true; })},
        {"FullEchoOff", false, withoutReply([this] { fullEcho = false; })},
        {"RestoreDataINI", false, withoutReply([this] { Button4Click(this); })},
        {"ProxySetup", false, withoutReply([this] { Button1Click(this); })},
        {"Offline", false, withoutReply([this] { switchOffline(true); })},
        {"Online", false, withoutReply([this] { switchOffline(false); })},
        {"WinOrigSize", false,
         [this] {
             SetBounds(Left(), Top(), kOriginalWidth, kOriginalHeight);
             return std::string("Velikost okna byla vrácena na původní hodnotu");
         }},
        {"Kelmar", false, withoutReply([this] { startCompanionTool(); })},
    };
    // The version commands take any spelling of their letters.
    for (const Command& command : commands)
        if (command.anySpelling ? common::equalsIgnoringCase(text, command.name)
                                : text == command.name)
            return command.run();
    return "Příkaz neexistuje";
}

void TMain::restartProgram() {
    if (!confirmed("Přejete si program restartovat? Ztratíte tím veškeré neuložené nastavení."))
        return;
    services_.shell.open(Handle(), dataPath("zorbit2.exe"));
    Close();
}

void TMain::switchOffline(bool offline) {
    // Checking the box runs its handler only when the state changes; the command runs it
    // every time, so that offline mode is applied again as asked.
    if (CheckBox2.Checked() == offline) {
        CheckBox2Click(this);
    } else {
        CheckBox2.SetChecked(offline);
    }
}

}  // namespace monitor
