// The settings panel: opening and closing it, and the handlers that take effect at once.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

using SettingsPanel = ReadingsCycle;

std::vector<bool> panelShown(TMain& main) {
    std::vector<bool> shown;
    for (const ui::TControl* part : std::initializer_list<const ui::TControl*>{
             &main.GroupBox1, &main.GroupBox4, &main.GroupBox5, &main.GroupBox6, &main.GroupBox7,
             &main.GroupBox8, &main.Label21, &main.Label22})
        shown.push_back(part->Visible());
    return shown;
}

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
    EXPECT_EQ(main.CppWebBrowser1.Left(), 0);
    EXPECT_EQ(main.CppWebBrowser1.Width(), main.ClientWidth());
    EXPECT_EQ(panelShown(main), std::vector<bool>(8, false));
    EXPECT_FALSE(main.Timer2.Enabled());
}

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
    main.Edit4.SetText("30");
    main.Edit5.SetText("30");
    for (const auto& test : cases) {
        main.webcamSelected = test.webcam;
        (main.*test.edited).SetText(test.text);
        EXPECT_EQ(main.Timer2.Interval(), test.interval) << test.text;
    }
    EXPECT_TRUE(monitor.backend.dialogs.shown().empty());

    // A box emptied while the user retypes: the error box, and the interval as it was.
    main.Edit4.userSetText("");
    EXPECT_EQ(monitor.errorBoxes(), std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_EQ(main.Timer2.Interval(), 30'000'000u);
}

TEST_F(SettingsPanel, PagesNotRefreshedStopTheTimerWhateverElseHolds) {
    main.CheckBox2.SetChecked(true);
    main.CheckBox6.userClick();
    EXPECT_FALSE(main.Timer2.Enabled());
    main.CheckBox6.userClick();
    EXPECT_TRUE(main.Timer2.Enabled());
}

TEST_F(SettingsPanel, AnEmptiedServerMeansTheDataDirectoryAndRestartsAPendingRequest) {
    main.readingsCycle.updatePending = true;
    main.server.userSetText("");

    EXPECT_EQ(main.server.Text(), "file://C:/Zorbit2/Data/");
    ASSERT_EQ(monitor.shell.parameters.size(), 1u);
    EXPECT_EQ(monitor.shell.parameters[0], "file://C:/Zorbit2/Data//online/praha.txt");
    EXPECT_TRUE(main.readingsCycle.updatePending);  // the new request's

    // Picking another server while nothing is pending starts nothing.
    main.readingsCycle.updatePending = false;
    main.server.userSetText("http://b.cz/");
    EXPECT_EQ(monitor.shell.parameters.size(), 1u);
}

TEST_F(SettingsPanel, TheDownloaderIsChosenInTheDialogOrByADoubleClickAndAskedForTheProxy) {
    monitor.backend.dialogs.answerFile("D:\\Nástroje\\gorlan.exe");
    main.SpeedButton3.userClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "D:\\Nástroje\\gorlan.exe");

    monitor.backend.dialogs.answer(ui::TModalResult::Cancel);
    main.SpeedButton3.userClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "D:\\Nástroje\\gorlan.exe");

    main.Button1.userClick();
    EXPECT_EQ(monitor.shell.opened.back(), "D:\\Nástroje\\gorlan.exe");
    EXPECT_EQ(monitor.shell.parameters.back(), "proxy");

    main.Gorlanpath.userDblClick();
    EXPECT_EQ(main.Gorlanpath.Text(), "C:\\Zorbit2\\gorlan.exe");
}

}  // namespace
}  // namespace monitor
