// Stale readings shown as stale: the tray icon and the thermometer greyed from the tick that
// finds them too old, or from the fallback to offline, until the next readings record.
#include <gtest/gtest.h>

#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

class ReadingsFreshness : public ReadingsCycle {
protected:
    ReadingsFreshness() { main.Timer1.SetEnabled(true); }
    void deliver() { main.Pocasi.SetText("Praha|270|5||Jasno|5||Zpráva|Zítra hezky|http://p/"); }
    // Time passes on the wall clock as on the timer.
    void wait(int seconds) {
        monitor.clock.unixNow += seconds;
        ticks(seconds);
    }
    bool greyed() const {
        EXPECT_EQ(main.TrayIcon1.Greyed(), main.Image.Greyed());
        return main.TrayIcon1.Greyed();
    }
};

TEST_F(ReadingsFreshness, GreyFromThreeMissedRefreshesUntilTheNextRecord) {
    main.Edit1.SetText("1");
    main.Edit6.SetText("99");
    main.Edit7.SetText("99");
    deliver();
    EXPECT_FALSE(greyed());
    // The refresh asks every minute; nothing answers.
    wait(180);
    EXPECT_FALSE(greyed());
    wait(1);
    EXPECT_TRUE(greyed());
    EXPECT_EQ(main.TrayIcon1.IconIndex(), 5);  // the digits stay

    deliver();
    EXPECT_FALSE(greyed());
}

TEST_F(ReadingsFreshness, ASleepLongerThanTheLimitGreysAtTheFirstTickAfterIt) {
    main.Edit1.SetText("0");
    deliver();
    monitor.clock.unixNow += 3 * 3600 + 1;  // asleep: no tick counted it
    EXPECT_FALSE(greyed());
    ticks(1);
    EXPECT_TRUE(greyed());
}

TEST_F(ReadingsFreshness, OfflineGreysAtOnceAndOnlineAgainFreshReadingsAreNot) {
    deliver();
    main.CheckBox2.SetChecked(true);
    EXPECT_TRUE(greyed());
    main.CheckBox2.SetChecked(false);
    EXPECT_FALSE(greyed());
}

}  // namespace
}  // namespace monitor
