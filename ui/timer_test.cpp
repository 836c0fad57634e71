// Timers on the headless back-end's virtual clock.
#include "ui/timer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"

namespace ui {
namespace {

// Members are destroyed in reverse order, so both timers go before the application and the
// back-end that their destructors unregister from.
class Timers : public testing::Test {
protected:
    // Each timer logs "name@milliseconds" at every tick.
    void logTicks(TTimer& timer, const std::string& name) {
        timer.OnTimer = [this, name](TObject*) {
            ticks.push_back(name + "@" + std::to_string(backend.now()));
        };
    }
    static void start(TTimer& timer, unsigned interval) {
        timer.SetInterval(interval);
        timer.SetEnabled(true);
    }

    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
    TTimer fast{&form};
    TTimer slow{&form};
    std::vector<std::string> ticks;
};

TEST_F(Timers, DueTicksFireInTimeOrderAndTiesInArmingOrder) {
    logTicks(fast, "fast");
    logTicks(slow, "slow");
    start(slow, 500);
    start(fast, 250);

    backend.advance(1000);

    // At 500 both timers are due: slow, armed at 0, comes before fast, re-armed at 250. At 1000,
    // slow, re-armed at 500, comes before fast, re-armed at 750.
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@250", "slow@500", "fast@500", "fast@750",
                                               "slow@1000", "fast@1000"}));
    EXPECT_EQ(backend.now(), 1000u);
}

TEST_F(Timers, TimeAdvancedInPiecesGivesTheSameTicks) {
    logTicks(fast, "fast");
    start(fast, 300);

    for (int i = 0; i < 10; ++i) backend.advance(100);

    // Each step of 100 fires only what is due within it. 1000 is not a multiple of 300, so the
    // fourth tick, due at 1200, stays pending.
    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@300", "fast@600", "fast@900"}));
}

TEST_F(Timers, DisabledOrZeroIntervalTimersNeverTick) {
    logTicks(fast, "fast");
    logTicks(slow, "slow");
    fast.SetInterval(100);
    // fast has an interval but is never enabled, and slow is enabled with an interval of 0.
    start(slow, 0);

    backend.advance(10'000);

    EXPECT_TRUE(ticks.empty());
}

TEST_F(Timers, AHandlerThatSwitchesItsTimerOffStopsIt) {
    int count = 0;
    fast.OnTimer = [&](TObject*) {
        // Disabling inside the third handler removes the re-arming that was made just before the
        // handler ran.
        if (++count == 3) fast.SetEnabled(false);
    };
    start(fast, 1000);

    backend.advance(10'000);

    EXPECT_EQ(count, 3);
}

TEST_F(Timers, EnablingAgainRestartsTheFullInterval) {
    logTicks(slow, "slow");
    int restarts = 0;
    fast.OnTimer = [&](TObject*) {
        // Off and then on are two real changes, so each pass restarts slow's full interval.
        slow.SetEnabled(false);
        slow.SetEnabled(true);
        if (++restarts == 2) fast.SetEnabled(false);
    };
    start(slow, 1000);
    start(fast, 700);

    // Restarted at 700 and at 1400, the slow timer is next due at 2400.
    backend.advance(2399);
    EXPECT_TRUE(ticks.empty());
    backend.advance(1);
    EXPECT_EQ(ticks, std::vector<std::string>{"slow@2400"});
}

TEST_F(Timers, ANewIntervalSetInsideTheHandlerCountsFromThatTick) {
    logTicks(fast, "fast");
    const TNotifyEvent log = fast.OnTimer;
    fast.OnTimer = [&](TObject* sender) {
        log(sender);
        // The doubled interval counts from the tick itself: 100, then 200 more, 400 more and 800
        // more.
        fast.SetInterval(fast.Interval() * 2);
    };
    start(fast, 100);

    backend.advance(1500);

    EXPECT_EQ(ticks, (std::vector<std::string>{"fast@100", "fast@300", "fast@700", "fast@1500"}));
}

TEST_F(Timers, SettingAnUnchangedValueDoesNotRestart) {
    logTicks(slow, "slow");
    // slow is already enabled, so the calls at 300, 600 and 900 change nothing. Its tick stays at
    // 1000 instead of moving to 1900.
    fast.OnTimer = [&](TObject*) { slow.SetEnabled(true); };
    start(slow, 1000);
    start(fast, 300);

    backend.advance(1000);

    EXPECT_EQ(ticks, std::vector<std::string>{"slow@1000"});
}

TEST_F(Timers, ThousandsOfTicksRunInVirtualTime) {
    int count = 0;
    fast.OnTimer = [&](TObject*) { ++count; };
    start(fast, 1000);

    backend.advance(186'000);
    EXPECT_EQ(count, 186);
    // At 186'999 the next tick, due at 187'000, is still one millisecond away.
    backend.advance(999);
    EXPECT_EQ(count, 186);
    // This brings the clock to 3'600'000, one hour, which is 3600 ticks of 1000.
    backend.advance(3'600'000 - 186'999);
    EXPECT_EQ(count, 3600);
}

TEST_F(Timers, ADestroyedTimerNeverFires) {
    int count = 0;
    {
        TTimer shortLived{&form};
        shortLived.OnTimer = [&](TObject*) { ++count; };
        start(shortLived, 100);
        // A tick due exactly at the end of an advance fires, giving a count of 1. Afterwards the
        // destructor unregisters the timer.
        backend.advance(100);
    }
    backend.advance(1000);

    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace ui
