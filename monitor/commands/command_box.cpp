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
    // The version commands take any spelling of their letters, the others only their own.
    enum class Spelling { Exact, AnyCase };
    struct Command {
        const char* name;
        Spelling spelling;
        std::function<std::string()> run;
    };
    const auto withoutReply = [](const std::function<void()>& effect) {
        return [effect] {
            effect();
            return std::string();
        };
    };
    const Command commands[] = {
        {"ShowPocasiVariable", Spelling::Exact, [this] { return Pocasi.Text(); }},
        {"ver", Spelling::AnyCase, [this] { return "Verze programu Zorbit2:\n" + monitorVersion; }},
        {"gorlanver", Spelling::AnyCase,
         [this] { return "Verze downloaderu dat Gorlan:\n" + certifiedDownloaderVersion; }},
        {"Restart", Spelling::Exact, withoutReply([this] { restartProgram(); })},
        {"DelAppINI", Spelling::Exact,
         [this] {
             services_.files.remove(dataPath("zorbit2.ini"));
             return std::string("INI soubor smazán");
         }},
        {"FullEchoOn", Spelling::Exact, withoutReply([this] { fullEcho = true; })},
        {"FullEchoOff", Spelling::Exact, withoutReply([this] { fullEcho = false; })},
        {"RestoreDataINI", Spelling::Exact, withoutReply([this] { Button4Click(this); })},
        {"ProxySetup", Spelling::Exact, withoutReply([this] { Button1Click(this); })},
        {"Offline", Spelling::Exact, withoutReply([this] { switchDataMode(DataMode::Offline); })},
        {"Online", Spelling::Exact, withoutReply([this] { switchDataMode(DataMode::Online); })},
        {"WinOrigSize", Spelling::Exact,
         [this] {
             SetBounds(Left(), Top(), kOriginalWidth, kOriginalHeight);
             return std::string("Velikost okna byla vrácena na původní hodnotu");
         }},
        {"Kelmar", Spelling::Exact, withoutReply([this] { startCompanionTool(); })},
    };
    for (const Command& command : commands)
        if (command.spelling == Spelling::AnyCase ? common::equalsIgnoringCase(text, command.name)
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

void TMain::switchDataMode(DataMode mode) {
    const bool wanted = mode == DataMode::Offline;
    // Checking the box runs its handler only when the state changes; the command runs it
    // every time, so that offline mode is applied again as asked.
    if (offline() == wanted) {
        CheckBox2Click(this);
    } else {
        CheckBox2.SetChecked(wanted);
    }
}

}  // namespace monitor
