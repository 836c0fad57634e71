/*
 * Checks the main window from its creation through the start-up sequence and the rest of its life.
 * The tests cover the state before Show, the defaults and a reload by FormShow, and the guarded
 * steps that let the sequence go on after an error. They also cover the downloader line,
 * minimising at the first paint and to the tray, closing with and without saving, and the status
 * bar's link. MonitorStartup is both the test and a HeadlessMonitor, so tests reach main, files,
 * clock and shell directly. Its SetUp writes the sample definitions, while tests needing other
 * files build a HeadlessMonitor for each case.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

class MonitorStartup : public ::testing::Test, public HeadlessMonitor {
protected:
    void SetUp() override { writeSampleDefinitions(files); }
};

// Before Show no start-up step has run: both timers are off, the settings panel is hidden, and
// Label15 still shows the caption from before any start-up.
TEST_F(MonitorStartup, CreatedTheWindowWaitsHiddenPartsAndTimersOff) {
    EXPECT_EQ(application.Title(), "Zorbit2");
    EXPECT_EQ(main.Caption(), "Zorbit2");
    EXPECT_EQ(main.Label15.Caption(), "neznámo kdy");
    EXPECT_FALSE(main.Timer1.Enabled());
    EXPECT_FALSE(main.Timer2.Enabled());
    for (const ui::TControl* part : std::initializer_list<const ui::TControl*>{
             &main.GroupBox1, &main.GroupBox4, &main.GroupBox5, &main.GroupBox6, &main.GroupBox7,
             &main.GroupBox8, &main.Label21, &main.Label22})
        EXPECT_FALSE(part->Visible());
    // The downloader finds the receiving control by this text.
    EXPECT_EQ(main.Pocasi.Text(), "Pocasi");
    EXPECT_TRUE(main.Pocasi.Visible());
    EXPECT_TRUE(main.TrayIcon1.Visible());
    EXPECT_EQ(main.TrayIcon1.Hint(), "Zorbit2");
    // The pane takes what the top band, the forecast line and the status bar leave.
    EXPECT_EQ(main.CppWebBrowser1.Top(), 87);
    EXPECT_EQ(main.CppWebBrowser1.Top() + main.CppWebBrowser1.Height(), main.Predpoved.Top());
    EXPECT_EQ(main.Predpoved.Top() + 31, main.StatusBar.Top());
    EXPECT_EQ(main.StatusBar.Top() + main.StatusBar.Height(), 416);
}

// With no settings file, every box and check box keeps its default and Show raises no error.
TEST_F(MonitorStartup, FirstStartWithoutSettingsShowsTheDefaults) {
    main.Show();

    EXPECT_TRUE(errorBoxes().empty());
    EXPECT_EQ(main.Gorlanpath.Text(), "C:\\Zorbit2\\gorlan.exe");
    for (const ui::TEdit* interval : {&main.Edit1, &main.Edit4, &main.Edit5, &main.Edit6})
        EXPECT_EQ(interval->Text(), "30");
    EXPECT_EQ(main.Edit7.Text(), "5");
    EXPECT_EQ(main.Edit2.Text(), "200");
    EXPECT_EQ(main.server.Text(), "http://127.0.0.1:8765/");
    for (const ui::TCheckBox* on :
         {&main.CheckBox4, &main.CheckBox8, &main.CheckBox1, &main.CheckBox5})
        EXPECT_EQ(on->State(), ui::TCheckBoxState::Checked);
    for (const ui::TCheckBox* off :
         {&main.CheckBox9, &main.CheckBox2, &main.CheckBox3, &main.CheckBox6, &main.CheckBox7})
        EXPECT_EQ(off->State(), ui::TCheckBoxState::Unchecked);
    EXPECT_EQ(main.ComboBox1.ItemIndex(), 0);
    EXPECT_EQ(main.ComboBox2.ItemIndex(), 0);
    EXPECT_FALSE(main.Pie1.Visible());
    // FormShow right-justifies the last top-level menu item, which Npovda1 is expected to be.
    EXPECT_TRUE(main.Npovda1.RightJustify());
    EXPECT_EQ(main.StatusBar.PanelText(1), clock.dateTimeText);
    EXPECT_EQ(main.Label15.Caption(), clock.dateTimeText);
    EXPECT_TRUE(main.Timer1.Enabled());
}

// A second FormShow reloads the settings, so the unsaved 45 goes back to 30. It also realigns the
// pane to the client area, undoing the open panel's bounds. After the reload the definition list
// holds its four entries and Label15 shows the new time.
TEST_F(MonitorStartup, AReloadTakesTheStoredValuesAndTheNewTime) {
    main.Show();
    main.Edit1.userSetText("45");
    // Where the open settings panel keeps the pane.
    main.CppWebBrowser1.SetAlign(ui::TAlign::None);
    main.CppWebBrowser1.SetBounds(-100, 87, 10, 279);
    clock.dateTimeText = "17.12.2026 9:00:00";

    main.FormShow(&main);

    EXPECT_EQ(main.Edit1.Text(), "30");
    EXPECT_EQ(main.CppWebBrowser1.Left(), 0);
    EXPECT_EQ(main.CppWebBrowser1.Width(), 451);
    EXPECT_EQ(main.ComboBox1.Items().size(), 4u);
    EXPECT_EQ(main.Label15.Caption(), "17.12.2026 9:00:00");
}

// A step that fails shows its error, and the rest of the sequence still runs: above all the
// tick, without which nothing would ever be asked for, timed out or shown fresh again.
TEST_F(MonitorStartup, AFailingStepShowsItsErrorAndTheSequenceGoesOn) {
    const struct {
        const char* name;
        const char* tpl;       // nullptr: the sample definitions
        const char* settings;  // the stored settings
        bool errorShown;
        bool readingsRequested;
    } cases[] = {
        {"an entry without its source", "[Main]\r\n1N=Bez zdroje\r\n", "", true, false},
        {"a stored position beyond the shortened list", nullptr, "[Main]\r\nOnLineTep=7\r\n", false,
         false},
        {"an empty stored interval", nullptr, "[Main]\r\nPocInt=\r\n", true, true},
    };
    // Each case starts a fresh monitor with the sample definitions and replaces the definitions
    // file when the case gives one.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        HeadlessMonitor monitor;
        writeSampleDefinitions(monitor.files);
        if (test.tpl) monitor.files.writeFile(kTplPath, test.tpl);
        // Alpha=123 is appended after the failing setting, so Edit2 showing 123 proves that
        // loading went on past it.
        monitor.files.writeFile(kSettingsPath,
                                std::string(test.settings) + "[TinyTep]\r\nAlpha=123\r\n");
        monitor.main.Show();

        // The stored position beyond the shortened list shows no error and asks for no readings.
        // The empty interval shows an error, yet readings are still requested, because the failed
        // step does not stop the later ones.
        EXPECT_EQ(!monitor.errorBoxes().empty(), test.errorShown);
        EXPECT_TRUE(monitor.main.Timer1.Enabled());
        EXPECT_EQ(monitor.main.Label15.Caption(), monitor.clock.dateTimeText);
        // Settings stored after the failing one are loaded, and the page is chosen.
        EXPECT_EQ(monitor.main.Edit2.Text(), "123");
        EXPECT_EQ(monitor.main.ComboBox2.ItemIndex(), 0);
        EXPECT_EQ(!monitor.shell.opened.empty(), test.readingsRequested);
    }
}

// The existence check comes before the version check, so a present file with no certified version
// gives Gorlan and a trailing space rather than the unknown line.
TEST_F(MonitorStartup, TheDownloaderLine) {
    const struct {
        bool besideTheProgram;
        const char* version;
        const char* line;
    } cases[] = {
        {true, "1.1.1.0", "Gorlan 1.1.1.0"},
        {false, "1.1.1.0", "Neznámý, verze 1.1.1.0"},
        {false, "", "Neznámý nebo necertifikovaný"},
        {true, "", "Gorlan "},
    };
    for (const auto& c : cases) {
        // The file is removed at the start of each case, so a case without it does not see the
        // previous case's copy.
        files.remove("C:\\Zorbit2\\gorlan.exe");
        // Written as Gorlan.EXE, the file is still found under gorlan.exe, so the fixture's files
        // compare names regardless of case.
        if (c.besideTheProgram) files.writeFile("C:\\Zorbit2\\Gorlan.EXE", "");
        main.certifiedDownloaderVersion = c.version;
        main.FormShow(&main);
        EXPECT_EQ(aboutBox.Label17.Caption(), c.line) << c.besideTheProgram << c.version;
    }
}

// The system paints the window as it appears, inside Show, as the window's peer does here.
TEST_F(MonitorStartup, StartMinimisedActsAtTheFirstPaintOnly) {
    writeCp1250(files, kSettingsPath, "[Obecne]\r\nStartMin=1\r\n");
    auto peer = std::make_unique<ui::headless::RecordingPeer>();
    // The peer paints as soon as the window becomes visible, so FormPaint's first call happens
    // inside Show and minimises there. ApplicationEvents1Minimize then hides the taskbar button.
    peer->onChanged = [this](ui::Property property) {
        if (property == ui::Property::Visible && main.Visible()) main.platformPaint();
    };
    main.setPeer(std::move(peer));
    main.Show();
    EXPECT_TRUE(application.Minimized());
    EXPECT_FALSE(application.TaskbarButtonVisible());

    // After the tray restore, firstPaint is false, so the later paints leave the window restored,
    // even after a user minimise and restore.
    main.TrayIcon1.userDblClick();
    main.platformPaint();
    application.userMinimize();
    application.userRestore();
    main.platformPaint();
    EXPECT_FALSE(application.Minimized());
}

TEST_F(MonitorStartup, MinimisedThePageRefreshStopsAndRestoringResumesItUnlessDisabled) {
    // A checked CheckBox6 means pages are not refreshed. Minimising always stops Timer2, and
    // ApplicationEvents1Restore starts it again only when refreshing is allowed.
    for (const bool refreshDisabled : {false, true}) {
        main.CheckBox6.SetChecked(refreshDisabled);
        main.Timer2.SetEnabled(true);
        application.userMinimize();
        EXPECT_FALSE(main.Timer2.Enabled());
        main.Obnovit1.userClick();
        EXPECT_FALSE(application.Minimized());
        EXPECT_EQ(main.Timer2.Enabled(), !refreshDisabled);
    }
}

// Konec1 calls Close, and the close query saves through Button2Click only when CheckBox3 is
// checked. A read-only settings file makes the save throw, so the platform keeps the window open
// and the write error is the only dialog.
TEST_F(MonitorStartup, ClosingSavesOnlyWhenAskedAndAFailedSaveKeepsTheWindowOpen) {
    const struct {
        bool saveOnExit;
        bool writable;
        bool closed;
        bool saved;
    } cases[] = {
        {false, true, true, false},
        {true, true, true, true},
        {true, false, false, false},
    };
    for (const auto& c : cases) {
        HeadlessMonitor monitor;
        monitor.main.CheckBox3.SetChecked(c.saveOnExit);
        if (!c.writable) monitor.files.makeReadOnly(kSettingsPath);

        monitor.main.Konec1.userClick();

        EXPECT_EQ(monitor.application.Terminated(), c.closed);
        EXPECT_EQ(monitor.files.exists(kSettingsPath), c.saved);
        if (!c.writable) {
            ASSERT_EQ(monitor.backend.dialogs.shown().size(), 1u);
            EXPECT_EQ(monitor.backend.dialogs.shown()[0].text,
                      "Unable to write to C:\\Zorbit2\\zorbit2.ini");
        }
    }
}

// Only an x beyond 220 reaches the link, and any mouse button counts. With web schemes,
// downloaderArgument accepts HTTP in any letter case, percent-encodes space, tab and quote, and
// reads a bare word as a host. It refuses empty text, file and javascript targets, a Windows path,
// and an http link without a host.
TEST_F(MonitorStartup, TheStatusBarOpensOnlyAWebLinkRightOfTheSecondPanel) {
    const struct {
        int x;
        const char* link;
        const char* opened;  // nullptr: nothing
    } cases[] = {
        {220, "http://127.0.0.1:8765/stanice/praha.html", nullptr},
        {221, "http://127.0.0.1:8765/stanice/praha.html",
         "http://127.0.0.1:8765/stanice/praha.html"},
        {400, "HTTPS://example.cz/", "HTTPS://example.cz/"},
        {221, "http://example.cz/a b\t\"c\"", "http://example.cz/a%20b%09%22c%22"},
        {221, "", nullptr},
        {221, "file:///C:/Windows/System32/calc.exe", nullptr},
        {221, "cmd", "http://cmd"},  // a web address, as the downloader reads it, no program
        {221, "C:\\Windows\\System32\\cmd.exe", nullptr},
        {221, "javascript:alert(1)", nullptr},
        {221, "http:///C:/Windows/System32/calc.exe", nullptr},
    };
    for (const auto& c : cases) {
        shell.opened.clear();
        main.stationLink = c.link;
        main.StatusBar.userMouseDown(ui::TMouseButton::Right, c.x, 5);
        EXPECT_EQ(shell.opened,
                  c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{})
            << c.x << " " << c.link;
    }
}

// 221 is the first x past the second panel, and 220 is the last x left of the link.
TEST_F(MonitorStartup, TheStatusBarShowsAHandOverTheLink) {
    for (const auto& [x, cursor] :
         {std::pair{221, ui::TCursor::HandPoint}, std::pair{220, ui::TCursor::Default}}) {
        main.StatusBar.userMouseMove(x, 5);
        EXPECT_EQ(main.StatusBar.Cursor(), cursor) << x;
    }
}

}  // namespace
}  // namespace monitor
