#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

constexpr char kNoSource[] =
    "Vybraný online teploměr nemá v definicích zdroj dat, data nelze stáhnout.";

class MonitorScheduler : public ReadingsCycle {};

TEST_F(MonitorScheduler, ARequestStartsTheDownloaderWithTheAddress) {
    main.waitSeconds = 7;
    main.SpeedButton1Click(nullptr);

    EXPECT_EQ(main.TrayIcon1.Hint(), "Aktualizuji...");
    EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z http://a.cz/...");
    EXPECT_FALSE(main.SpeedButton1.Enabled());
    EXPECT_TRUE(main.updatePending);
    EXPECT_EQ(main.waitSeconds, 7);
    EXPECT_EQ(monitor.shell.opened, std::vector<std::string>{kGorlan});
    EXPECT_EQ(requests(), std::vector<std::string>{"http://a.cz//online/praha.txt"});
}

TEST_F(MonitorScheduler, OfflineNothingStarts) {
    main.CheckBox2.SetChecked(true);
    const std::string hint = main.TrayIcon1.Hint();
    main.SpeedButton1Click(nullptr);

    EXPECT_TRUE(monitor.shell.opened.empty());
    EXPECT_EQ(main.TrayIcon1.Hint(), hint);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(main.SpeedButton1.Enabled());
}

TEST_F(MonitorScheduler, ChoosingAThermometerTakesItsSourceFromTheCurrentDirectory) {
    // The executable lies elsewhere: only the current directory counts.
    monitor.files.workingDirectory = "D:\\Pocasi";
    monitor.files.writeFile("D:\\Pocasi\\Data\\tpl.ini",
                            "[Main]\r\n1C=/d/praha.txt\r\n2C=http://jinde.cz/brno.txt\r\n");
    const std::tuple<int, const char*, const char*> cases[] = {
        {0, "/d/praha.txt", "http://a.cz//d/praha.txt"},
        {1, "http://jinde.cz/brno.txt", "http://jinde.cz/brno.txt"},
    };
    for (const auto& [position, path, address] : cases) {
        main.ComboBox1.SetItemIndex(position);
        main.ComboBox1Change(nullptr);
        EXPECT_EQ(main.currentSourcePath, path);
        EXPECT_EQ(requests().back(), address);
    }
}

TEST_F(MonitorScheduler, AThermometerWithoutSourceShowsAnErrorAndLeavesTheRequestPending) {
    main.ComboBox1.SetItemIndex(2);
    try {
        main.ComboBox1Change(nullptr);
        ADD_FAILURE() << "a request without an address went through";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), kNoSource);
    }
    EXPECT_EQ(main.currentSourcePath, "");
    EXPECT_TRUE(monitor.shell.opened.empty());
    EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z http://a.cz/...");
    EXPECT_FALSE(main.SpeedButton1.Enabled());
    EXPECT_TRUE(main.updatePending);

    // From the button, the error reaches the standard error box.
    main.SpeedButton1.SetEnabled(true);
    main.SpeedButton1.userClick();
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{kNoSource});
}

TEST_F(MonitorScheduler, TheOfflineSwitch) {
    main.Timer2.SetEnabled(true);
    const std::tuple<bool, bool, const char*> cases[] = {
        {true, true, "Zorbit2 [Offline]"},
        {false, false, "Zorbit2"},
        {true, true, "Zorbit2 [Offline]"},
    };
    for (const auto& [offline, pending, caption] : cases) {
        main.CheckBox2.userClick();
        EXPECT_EQ(main.CheckBox2.Checked(), offline);
        EXPECT_EQ(main.Timer2.Enabled(), !offline);
        EXPECT_EQ(main.updatePending, pending);
        EXPECT_EQ(main.Caption(), caption);
    }
}

}  // namespace
}  // namespace monitor
