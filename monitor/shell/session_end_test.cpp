// Log-off and shutdown: the settings saved as closing saves them, only when the user asked
// for that, never with a box; the tray icon gone.
#include <gtest/gtest.h>

#include <string>

#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

// The settings file that sits beside the headless monitor's executable.
constexpr char kSettings[] = "C:\\Zorbit2\\zorbit2.ini";
// SaveExit=0 and no TepInt, so a save is seen either as a changed file or as a TepInt entry.
constexpr char kUserFile[] = "[Obecne]\r\nSaveExit=0\r\n";

class SessionEnd : public ::testing::Test {
protected:
    // Edit1 is set to 15, unlike the default of 30, so the saved TepInt=15 proves the value came
    // from the control.
    SessionEnd() {
        monitor.files.writeFile(kSettings, kUserFile);
        main.TrayIcon1.SetVisible(true);
        main.Edit1.SetText("15");
    }
    std::string settings() { return monitor.files.readFile(kSettings).value_or(""); }

    HeadlessMonitor monitor;
    TMain& main = monitor.main;
};

TEST_F(SessionEnd, SavesOnlyWithSaveOnExitAndTakesTheIconFromTheTray) {
    // Each pass writes the file and shows the icon again, because the pass before may have changed
    // both.
    for (const bool saveOnExit : {false, true}) {
        SCOPED_TRACE(saveOnExit ? "save on exit" : "no save on exit");
        monitor.files.writeFile(kSettings, kUserFile);
        main.TrayIcon1.SetVisible(true);
        main.CheckBox3.SetChecked(saveOnExit);

        // The system's notice of log-off or shutdown, as the headless application delivers it.
        monitor.application.systemEndSession();

        if (saveOnExit) {
            EXPECT_NE(settings().find("TepInt=15"), std::string::npos) << settings();
        } else {
            EXPECT_EQ(settings(), kUserFile);
        }
        EXPECT_FALSE(main.TrayIcon1.Visible());
        EXPECT_TRUE(monitor.dialogTexts().empty());
    }
}

TEST_F(SessionEnd, ASaveThatFailsShowsNoBoxAndLeavesTheFile) {
    main.CheckBox3.SetChecked(true);
    // Locked so that the save throws; the end-of-session handler must swallow the error without
    // showing a box.
    monitor.files.lock(kSettings);

    monitor.application.systemEndSession();

    EXPECT_EQ(settings(), kUserFile);
    EXPECT_TRUE(monitor.dialogTexts().empty());
    EXPECT_FALSE(main.TrayIcon1.Visible());
}

}  // namespace
}  // namespace monitor
