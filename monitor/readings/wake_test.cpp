// After the computer wakes: the network first, then one readings request and one page
// refresh; the sleep switches no server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/readings/readings_fixture.h"
#include "ui/headless/browser_recorder.h"

namespace monitor {
namespace {

class MonitorWake : public ReadingsCycle {
protected:
    MonitorWake() {
        main.Timer1.SetEnabled(true);
        main.Timer2.SetInterval(30 * 60 * 1000);
        main.ComboBox2.AddItem("Předpověď");
        main.ComboBox2.SetItemIndex(0);
        monitor.files.writeFile("C:\\Zorbit2\\Data\\pwc.ini",
                                "[Main]\r\n1N=Předpověď\r\n1C=http://s/predpoved\r\n");
    }
    void wake() { monitor.application.systemResume(); }
    int pageLoads() const { return static_cast<int>(browser->requests.size()); }

    ui::headless::BrowserRecorder* browser =
        &ui::headless::BrowserRecorder::attachTo(main.CppWebBrowser1);
};

TEST_F(MonitorWake, ARequestPendingAcrossTheSleepIsMadeAgainOnceTheNetworkAnswers) {
    main.SpeedButton1Click(nullptr);
    ticks(20);
    main.Timer2.SetEnabled(true);
    monitor.network.up = false;

    wake();
    ticks(25);
    // Waiting for the network counts against no server.
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
    EXPECT_EQ(pageLoads(), 0);

    monitor.network.up = true;
    ticks(1);
    EXPECT_EQ(requests(), (std::vector<std::string>(2, "http://a.cz//online/praha.txt")));
    EXPECT_EQ(pageLoads(), 1);

    // The new request has its whole time-out: the 31st tick after it switches.
    ticks(30);
    EXPECT_EQ(requests().size(), 2u);
    EXPECT_EQ(main.server.Text(), "http://a.cz/");
    ticks(1);
    EXPECT_EQ(main.server.Text(), "http://b.cz/");
    EXPECT_EQ(main.readingsCycle.switchCount, 1);
    EXPECT_EQ(pageLoads(), 1);
}

TEST_F(MonitorWake, WithoutTheNetworkTheRequestIsMadeAfterAMinute) {
    monitor.network.up = false;
    wake();
    ticks(59);
    EXPECT_TRUE(requests().empty());
    ticks(1);
    EXPECT_EQ(requests().size(), 1u);
    // Asked once a tick while it waited, not again afterwards.
    const int asked = monitor.network.asked;
    ticks(10);
    EXPECT_EQ(monitor.network.asked, asked);
}

TEST_F(MonitorWake, OfflineOrWithThePagesStoppedTheWakeRefreshesNothing) {
    main.CheckBox2.SetChecked(true);
    wake();
    ticks(2);
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(pageLoads(), 0);
    EXPECT_FALSE(main.networkWaitSeconds);
}

}  // namespace
}  // namespace monitor
