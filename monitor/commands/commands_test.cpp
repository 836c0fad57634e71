/*
 * Drives the command box of a headless monitor. Each CommandRun writes a settings file, sets the
 * downloader path and the server text, queues one scripted answer per expected dialog and types a
 * command. The test then presses Enter and compares the outcome. effects() folds everything
 * observable into one string: programs opened with their parameters, the deleted settings file,
 * echo, offline mode, caption, window size and closing. Dialogs are compared by kind, type, text
 * and buttons in the order shown, and the box must be empty after any command that ran.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using ui::TModalResult;
using ui::headless::ShownDialog;

// Carriage-return code sent by Enter. A code with other bits set above it does not count as Enter,
// as OnlyEnterOverATypedCommandRunsIt shows.
constexpr ui::TKey kEnter = 13;

// Expected record of an information box, which has only an OK button.
ShownDialog information(std::string text) {
    return {ShownDialog::Kind::Message,
            ui::TMsgDlgType::Information,
            std::move(text),
            {ui::TMsgDlgBtn::OK}};
}

// Expected record of a confirmation with Yes and No buttons, answered by whatever CommandRun
// queued.
ShownDialog question(std::string text) {
    return {ShownDialog::Kind::Message,
            ui::TMsgDlgType::Confirmation,
            std::move(text),
            {ui::TMsgDlgBtn::Yes, ui::TMsgDlgBtn::No}};
}

// Shared by both Restart rows; the text must match exactly.
const std::string kRestartQuestion =
    "Přejete si program restartovat? Ztratíte tím veškeré neuložené nastavení.";
// The same text that startCompanionTool asks, line break included.
const std::string kDownloadQuestion =
    "Program Kelmar nebyl nalezen. Přejete si jej stáhnout z Internetu?\nKelmar má cca 320 kB, "
    "po stažení se automaticky spustí.";

// A monitor whose command box has had a command typed in; the confirmations get `answer`,
// information boxes OK.
struct CommandRun : HeadlessMonitor {
    // By default no answers are queued, for commands that show no dialog.
    explicit CommandRun(const std::string& command, TModalResult answer = TModalResult::None,
                        int dialogs = 0) {
        // The settings file exists beforehand, so "ini deleted" appears only when a command
        // removes it.
        files.writeFile("C:\\Zorbit2\\zorbit2.ini", "[Obecne]\r\n");
        // The ProxySetup and download rows expect this path to be opened.
        main.Gorlanpath.SetText("C:\\Zorbit2\\gorlan.exe");
        main.server.SetText("http://127.0.0.1:8765/");
        // One answer per expected dialog, consumed in the order the dialogs appear.
        for (int i = 0; i < dialogs; ++i)
            backend.dialogs.answerWith([answer](const ShownDialog& shown) {
                // Confirmations get the row's answer and every other box gets OK. So the
                // RestoreDataINI row answers both of its questions No, while an information box
                // after a refusal is still dismissed.
                const bool asks = shown.type == ui::TMsgDlgType::Confirmation;
                return ui::headless::Answer{asks ? answer : TModalResult::OK, {}};
            });
        // Typed after all setup; nothing runs until pressEnter.
        main.CmdL.SetText(command);
    }

    void pressEnter() { main.CmdL.userKeyUp(kEnter); }

    // What a command may change, in one line.
    std::string effects() {
        std::string seen;
        // shell.opened and shell.parameters are parallel lists with one entry per open call, so
        // index i pairs a program with its parameters. Empty parameters print as "[]".
        for (std::size_t i = 0; i < shell.opened.size(); ++i)
            seen += "open " + shell.opened[i] + " [" + shell.parameters[i] + "]; ";
        if (!files.exists("C:\\Zorbit2\\zorbit2.ini")) seen += "ini deleted; ";
        if (main.fullEcho) seen += "echo; ";
        if (main.offline()) seen += "offline; ";
        // Only a caption other than the plain title is reported, e.g. the title with " [Offline]"
        // after the Offline command.
        if (main.Caption() != "Zorbit2") seen += "caption " + main.Caption() + "; ";
        if (main.Width() == 459 && main.Height() == 468) seen += "original size; ";
        // This is how Restart's Yes shows the program quitting after it has opened its own
        // executable.
        if (application.Terminated()) seen += "closed; ";
        return seen;
    }
};

// Exactly these twelve names, alphabetical. ShowPocasiVariable runs as a command in the next test
// but is not offered here.
TEST(CommandBox, ListsTheCommandsSortedAndShowsNoUnlistedOne) {
    HeadlessMonitor monitor;
    EXPECT_EQ(monitor.main.CmdL.Items(),
              (std::vector<std::string>{"DelAppINI", "FullEchoOff", "FullEchoOn", "GorlanVer",
                                        "Kelmar", "Offline", "Online", "ProxySetup", "Restart",
                                        "RestoreDataINI", "Ver", "WinOrigSize"}));
}

// Each row gives the typed text, the answer to confirmations, the expected effects and the exact
// dialogs. Ver and GorlanVer match in any letter case, yet "restart" is unknown while "Restart"
// asks. A leading space, a trailing space or a longer word ("Verze") also count as unknown.
TEST(CommandBox, EachCommandHasItsEffectAndReply) {
    const struct {
        const char* command;
        TModalResult answer;
        const char* effects;
        std::vector<ShownDialog> dialogs;
    } cases[] = {
        {"ShowPocasiVariable", {}, "", {information("Pocasi")}},
        {"Ver", {}, "", {information("Verze programu Zorbit2:\n1.0.1.0")}},
        {"vER", {}, "", {information("Verze programu Zorbit2:\n1.0.1.0")}},
        {"GorlanVer", {}, "", {information("Verze downloaderu dat Gorlan:\n1.1.1.0")}},
        {"GORLANver", {}, "", {information("Verze downloaderu dat Gorlan:\n1.1.1.0")}},
        {"Restart",
         TModalResult::Yes,
         "open C:\\Zorbit2\\zorbit2.exe []; closed; ",
         {question(kRestartQuestion)}},
        {"Restart", TModalResult::No, "", {question(kRestartQuestion)}},
        {"restart", {}, "", {information("Příkaz neexistuje")}},
        {"DelAppINI", {}, "ini deleted; ", {information("INI soubor smazán")}},
        {"FullEchoOn", {}, "echo; ", {}},
        {"RestoreDataINI",
         TModalResult::No,
         "",
         {question("Přejete si obnovit tpl.ini?"), question("Přejete si obnovit pwc.ini?")}},
        {"ProxySetup", {}, "open C:\\Zorbit2\\gorlan.exe [proxy]; ", {}},
        {"Offline", {}, "offline; caption Zorbit2 [Offline]; ", {}},
        {"Online", {}, "", {}},
        {"WinOrigSize",
         {},
         "original size; ",
         {information("Velikost okna byla vrácena na původní hodnotu")}},
        {"Kelmar",
         TModalResult::Yes,
         "open C:\\Zorbit2\\gorlan.exe [http://127.0.0.1:8765/kelmar.exe W \\Kelmar.exe runme]; ",
         {question(kDownloadQuestion)}},
        {"Kelmar",
         TModalResult::No,
         "",
         {question(kDownloadQuestion),
          information("Prosím zkopírujte Kelmar do adresáře Zorbitu:\nC:\\Zorbit2")}},
        {" Ver", {}, "", {information("Příkaz neexistuje")}},
        {"Ver ", {}, "", {information("Příkaz neexistuje")}},
        {"Verze", {}, "", {information("Příkaz neexistuje")}},
    };
    for (const auto& c : cases) {
        // A fresh monitor per row, so no state leaks between rows, with exactly as many answers as
        // the row expects dialogs.
        CommandRun run(c.command, c.answer, static_cast<int>(c.dialogs.size()));
        run.pressEnter();
        EXPECT_EQ(run.effects(), c.effects) << c.command;
        EXPECT_EQ(run.backend.dialogs.shown(), c.dialogs) << c.command;
        // Cleared after every Enter over text, even for unknown commands and refused
        // confirmations.
        EXPECT_EQ(run.main.CmdL.Text(), "") << c.command;
    }
}

// One monitor across several commands, so each effects() call sees the accumulated state.
TEST(CommandBox, SwitchesStateBackAndRunsTheOfflineHandlerEvenWithoutAChange) {
    CommandRun run("FullEchoOn");
    run.pressEnter();
    run.main.CmdL.SetText("FullEchoOff");
    run.pressEnter();
    EXPECT_FALSE(run.main.fullEcho);

    run.main.CmdL.SetText("Offline");
    run.pressEnter();
    // Offline mode applied by hand behind the box's back comes back with the next command.
    run.main.SetCaption("Zorbit2");
    run.main.CmdL.SetText("Offline");
    run.pressEnter();
    EXPECT_EQ(run.effects(), "offline; caption Zorbit2 [Offline]; ");

    run.main.CmdL.SetText("Online");
    run.pressEnter();
    // Online undoes both offline mode and the caption, leaving nothing to report.
    EXPECT_EQ(run.effects(), "");
}

TEST(CommandBox, StartsThePresentCompanionToolWithoutAsking) {
    CommandRun run("Kelmar");
    // Only the file's existence matters: startCompanionTool opens it with no question and no
    // download.
    run.files.writeFile("C:\\Zorbit2\\kelmar.exe", "MZ");
    run.pressEnter();
    EXPECT_EQ(run.effects(), "open C:\\Zorbit2\\kelmar.exe []; ");
}

// The server text may come from the downloaded server list: the companion tool is fetched,
// and then started, only from a web address.
TEST(CommandBox, FetchesTheCompanionToolOnlyFromAWebServer) {
    // Each row gives the server text, the expected effects and the expected text of status panel
    // 2.
    const struct {
        const char* server;
        const char* effects;
        const char* status;  // nullptr: as before
    } cases[] = {
        {"http://127.0.0.1:8765/a b/",
         "open C:\\Zorbit2\\gorlan.exe [http://127.0.0.1:8765/a%20b/kelmar.exe W \\Kelmar.exe "
         "runme]; ",
         nullptr},
        {"\\\\server\\share\\", "",
         "Adresa „\\\\server\\share\\kelmar.exe“ není platná adresa ke stažení, nic se "
         "nestahuje."},
        {"ftp://127.0.0.1/", "",
         "Adresa „ftp://127.0.0.1/kelmar.exe“ není platná adresa ke stažení, nic se nestahuje."},
    };
    for (const auto& c : cases) {
        // Every row answers Yes, so empty effects mean the address was refused, not declined.
        CommandRun run("Kelmar", TModalResult::Yes, 1);
        run.main.server.SetText(c.server);
        // Read before Enter so the accepted row can check that the panel is unchanged.
        const std::string status = run.main.StatusBar.PanelText(2);
        run.pressEnter();
        EXPECT_EQ(run.effects(), c.effects) << c.server;
        EXPECT_EQ(run.main.StatusBar.PanelText(2), c.status ? c.status : status) << c.server;
    }
}

// Only a plain Enter code over typed text runs a command. 'M', Enter with a higher byte set
// (0x0D00 | 13), F8, and Enter over an empty box all leave the text in place.
TEST(CommandBox, OnlyEnterOverATypedCommandRunsIt) {
    const struct {
        ui::TKey key;
        const char* text;
        bool runs;
    } cases[] = {
        {kEnter, "FullEchoOn", true},
        {'M', "FullEchoOn", false},
        {0x0D00 | kEnter, "FullEchoOn", false},
        {ui::keys::F8, "FullEchoOn", false},
        {kEnter, "", false},
    };
    for (const auto& c : cases) {
        CommandRun run(c.text);
        run.main.CmdL.userKeyUp(c.key);
        // FullEchoOn turning echo on is the proof that the command ran.
        EXPECT_EQ(run.main.fullEcho, c.runs) << c.key;
        EXPECT_EQ(run.main.CmdL.Text(), c.runs ? "" : c.text) << c.key;
    }
}

TEST(CommandBox, ALaterVersionCheckChangesTheDownloaderVersionShown) {
    CommandRun run("GorlanVer", {}, 1);
    // Set after construction; the version command reports this value instead of the default.
    run.main.certifiedDownloaderVersion = "1.2.0.0";
    run.pressEnter();
    EXPECT_EQ(run.backend.dialogs.shown(),
              std::vector<ShownDialog>{information("Verze downloaderu dat Gorlan:\n1.2.0.0")});
}

}  // namespace
}  // namespace monitor
