// The settings panel: opening and closing it, and the handlers that take effect at once.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

using SettingsPanel = ReadingsCycle;

// Reads the visibility of the eight panel controls in the order Nastaven1Click lists them. An open
// or closed panel then compares whole with std::vector<bool>(8, true) or (8, false).
std::vector<bool> panelShown(TMain& main) {
    std::vector<bool> shown;
    for (const ui::TControl* part : std::initializer_list<const ui::TControl*>{
             &main.GroupBox1, &main.GroupBox4, &main.GroupBox5, &main.GroupBox6, &main.GroupBox7,
             &main.GroupBox8, &main.Label21, &main.Label22})
        shown.push_back(part->Visible());
    return shown;
}

// Opening turns the refresh timer off, and the closing branch of Nastaven1Click never touches
// Timer2, so it stays off after the panel closes. A pane 10 wide is what settingsPanelOpen reads
// as an open panel.
TEST_F(SettingsPanel, OpensInThePanesPlaceAndClosesWithoutRestartingTheRefresh) {
    main.Timer2.SetEnabled(true);

    main.Nastaven1.userClick();

    EXPECT_TRUE(main.Nastaven1.Checked());
    EXPECT_FALSE(main.Timer2.Enabled());
    EXPECT_EQ(main.CppWebBrowser1.Width(), 10);
    EXPECT_EQ(main.CppWebBrowser1.Left(), -100);
    EXPECT_EQ(panelShown(main), std::vector<bool>(8, true));

    main.Button3.userClick();  // "Zavřít"

    EXPECT_FALSE(main.Nastaven1.Checked());
    // Once closed, the pane is aligned to the client area again, which puts it at the left edge
    // across the full client width.
    EXPECT_EQ(main.CppWebBrowser1.Left(), 0);
    EXPECT_EQ(main.CppWebBrowser1.Width(), main.ClientWidth());
    EXPECT_EQ(panelShown(main), std::vector<bool>(8, false));
    EXPECT_FALSE(main.Timer2.Enabled());
}

// The expected intervals show that the webcam kind is read from Edit5 in seconds (45 gives 45 000
// ms) and the other kind from Edit4 in minutes (500 gives 30 000 000 ms). Editing the box of the
// kind not shown still recomputes, but from the unchanged box, so the interval stays.
TEST_F(SettingsPanel, TheRefreshIntervalComesFromTheBoxOfThePagesKind) {
    const struct {
        bool webcam;
        ui::TEdit TMain::*edited;
        const char* text;
        unsigned interval;
    } cases[] = {
        {true, &TMain::Edit5, "45", 45'000},
        {true, &TMain::Edit4, "12", 45'000},
        {false, &TMain::Edit4, "0", 0},
        {false, &TMain::Edit5, "7", 0},
        {false, &TMain::Edit4, "500", 30'000'000},
    };
    // Both boxes start at 30, so each case's interval comes only from the text it sets and the
    // kind then in force.
    main.Edit4.SetText("30");
    main.Edit5.SetText("30");
    for (const auto& test : cases) {
        main.webcamSelected = test.webcam;
        (main.*test.edited).SetText(test.text);
        EXPECT_EQ(main.Timer2.Interval(), test.interval) << test.text;
    }
    // Valid texts, 0 included, raise no dialog.
    EXPECT_TRUE(monitor.backend.dialogs.shown().empty());

    // A box emptied while the user retypes: the error box, and the interval as it was.
    main.Edit4.userSetText("");
    // Parsing the empty text fails, the error box shows the message, and Timer2 keeps the 30 000
    // 000 ms set by the last case.
    EXPECT_EQ(monitor.errorBoxes(), std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_EQ(main.Timer2.Interval(), 30'000'000u);
}

// CheckBox6Click sets the timer from CheckBox6 alone, so the checked CheckBox2 changes nothing.
// Checking CheckBox6 stops the timer, and unchecking it starts the timer again.
TEST_F(SettingsPanel, PagesNotRefreshedStopTheTimerWhateverElseHolds) {
    main.CheckBox2.SetChecked(true);
    main.CheckBox6.userClick();
    EXPECT_FALSE(main.Timer2.Enabled());
    main.CheckBox6.userClick();
    EXPECT_TRUE(main.Timer2.Enabled());
}

// Emptying the box puts localDataServer's text there: the current directory C:\Zorbit2 with its
// backslashes turned to slashes, plus /Data/. Because a request was pending, serverChange clears
// the flag and runs SpeedButton1Click. Its job is the server text joined to the entry's
// /online/praha.txt, hence the double slash.
TEST_F(SettingsPanel, AnEmptiedServerMeansTheDataDirectoryAndRestartsAPendingRequest) {
    main.readingsCycle.updatePending = true;
    main.server.userSetText("");

    EXPECT_EQ(main.server.Text(), "file://C:/Zorbit2/Data/");
    ASSERT_EQ(monitor.shell.parameters.size(), 1u);
    EXPECT_EQ(monitor.shell.parameters[0], "file://C:/Zorbit2/Data//online/praha.txt");
    EXPECT_TRUE(main.readingsCycle.updatePending);  // the new request's

    // Picking another server while nothing is pending starts nothing.
    main.readingsCycle.updatePending = false;
    // With updatePending false, serverChange returns after setting the text and asks for nothing.
    main.server.userSetText("http://b.cz/");
    EXPECT_EQ(monitor.shell.parameters.size(), 1u);
}

// The server list is written by the data server, so local-data mode (files of the Data folder
// for the downloader and the pane) comes only from a server text the user gave: typed into the
// box or kept in the settings file. A text that is one of the list's entries, picked or typed
// alike, is that entry.
TEST(LocalDataMode, ComesOnlyFromTheUsersOwnServerText) {
    // kDataFolder is the text localDataServer makes for C:\Zorbit2. kListed is S2, the second
    // entry of the server list written below.
    constexpr char kDataFolder[] = "file://C:/Zorbit2/Data/";
    constexpr char kListed[] = "file://C:/cokoli/";
    const struct {
        const char* way;
        const char* stored;  // the settings file's server
        std::function<void(HeadlessMonitor&)> bringIn;
        const char* job;  // the readings request's job for the text then; nullptr: refused
    } cases[] = {
        {"typed", "http://a.cz/",
         [&](HeadlessMonitor& m) { m.main.server.userSetText(kDataFolder); },
         "file://C:/Zorbit2/Data//online/praha.txt"},
        {"box emptied", "http://a.cz/", [](HeadlessMonitor& m) { m.main.server.userSetText(""); },
         "file://C:/Zorbit2/Data//online/praha.txt"},
        {"settings file", kDataFolder, [](HeadlessMonitor&) {},
         "file://C:/Zorbit2/Data//online/praha.txt"},
        {"settings file naming a listed entry", kListed, [](HeadlessMonitor&) {},
         "file://C:/cokoli//online/praha.txt"},
        {"picked from the list", "http://a.cz/",
         [](HeadlessMonitor& m) { m.main.server.userSelect(1); }, nullptr},
        {"typed as listed", "http://a.cz/",
         [&](HeadlessMonitor& m) { m.main.server.userSetText(kListed); }, nullptr},
        {"typed, then picked", "http://a.cz/",
         [&](HeadlessMonitor& m) {
             // Typing makes the text the user's own, but the later pick replaces it with the
             // listed entry, which is refused.
             m.main.server.userSetText(kDataFolder);
             m.main.server.userSelect(1);
         },
         nullptr},
        {"time-out switch", "http://a.cz/", [](HeadlessMonitor& m) { m.ticks(3); },
         "http://c.cz//online/praha.txt"},
    };
    // Each case builds a fresh monitor, so no server text or list index carries over from the case
    // before.
    for (const auto& c : cases) {
        HeadlessMonitor monitor;
        // One definitions entry and three servers are written. Since S2 is kListed, selecting
        // index 1 or typing its text both give the list's entry.
        writeCp1250(monitor.files, kTplPath,
                    "[Main]\r\n1N=Praha\r\n1C=/online/praha.txt\r\n[Servery]\r\n"
                    "S1=http://a.cz/\r\nS2=file://C:/cokoli/\r\nS3=http://c.cz/\r\n");
        // The stored server is loaded on Show as the user's own text. Timeout=2 serves the
        // time-out switch case, where three ticks move the request to S3.
        writeCp1250(monitor.files, kSettingsPath,
                    std::string("[Obecne]\r\nCheckVer=0\r\nStartTep=0\r\nServer=") + c.stored +
                        "\r\n[ZiskDat]\r\nTimeout=2\r\n");
        monitor.main.Show();
        c.bringIn(monitor);

        // Only the request made by SpeedButton1Click below is compared, so earlier requests from
        // Show or bringIn are dropped.
        monitor.shell.parameters.clear();
        monitor.main.SpeedButton1Click(nullptr);

        EXPECT_EQ(monitor.shell.parameters,
                  c.job ? std::vector<std::string>{c.job} : std::vector<std::string>{})
            << c.way;
    }
}

// Gorlanpath changes only when Execute succeeds, so the cancelled second dialog leaves it as it
// was.
TEST_F(SettingsPanel, TheDownloaderIsChosenInTheDialogOrByADoubleClickAndAskedForTheProxy) {
    monitor.backend.dialogs.answerFile("D:\\Nástroje\\gorlan.exe");
    main.SpeedButton3.userClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "D:\\Nástroje\\gorlan.exe");

    monitor.backend.dialogs.answer(ui::TModalResult::Cancel);
    main.SpeedButton3.userClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "D:\\Nástroje\\gorlan.exe");

    // Button1 hands the downloader path to the shell with proxy as its parameter.
    main.Button1.userClick();
    EXPECT_EQ(monitor.shell.opened.back(), "D:\\Nástroje\\gorlan.exe");
    EXPECT_EQ(monitor.shell.parameters.back(), "proxy");

    // The double click restores defaultDownloaderPath, which is gorlan.exe in the program's data
    // path.
    main.Gorlanpath.userDblClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "C:\\Zorbit2\\gorlan.exe");
}

}  // namespace
}  // namespace monitor
