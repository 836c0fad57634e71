/*
 * Drives the main form's one-second tick through the readings fixture and checks what comes of it:
 * time-outs that switch servers, the switch limit that turns the offline mode on, the periodic
 * refresh, fields that hold no number, and the restored translucency. MonitorTick adds two
 * helpers, one that starts a request and enables the tick and one that hands the form a delivery.
 * Looping cases share one form, so they reset the offline box and the cycle's counters between
 * steps.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "monitor/readings/readings_fixture.h"

namespace monitor {
namespace {

// The status the tick shows when the switch limit is met and the offline mode turns on.
constexpr char kCannotDownload[] = "Nelze stáhnout požadovaná data.";

class MonitorTick : public ReadingsCycle {
protected:
    // A request waiting for its delivery, and the tick running.
    void waitForDelivery() {
        // The click leaves the request outstanding, so each tick from now on adds a second to the
        // wait.
        main.SpeedButton1Click(nullptr);
        main.Timer1.SetEnabled(true);
    }
    // Setting this text on Pocasi counts as a delivery, which resets the switch count.
    void deliver() { main.Pocasi.SetText("Praha|270|5||Jasno|5||Zpráva|Zítra hezky|http://p/"); }
};

// With the default 30, the wait reaches 30 on tick 30, which is not over the limit; tick 31 makes
// it 31, so the switch moves to the second server, counts one switch, zeroes the wait and sends a
// new request.
TEST_F(MonitorTick, TheDefaultTimeOutSwitchesAtThe31stTick) {
    waitForDelivery();
    ticks(30);
    EXPECT_EQ(requests().size(), 1u);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 30);

    ticks(1);
    EXPECT_EQ(main.server.Text(), "http://b.cz/");
    EXPECT_EQ(requests(), (std::vector<std::string>{"http://a.cz//online/praha.txt",
                                                    "http://b.cz//online/praha.txt"}));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Stahuji data z http://a.cz/...", "Zkouším http://b.cz/",
                                        "Stahuji data z http://b.cz/..."}));
    EXPECT_EQ(main.readingsCycle.switchCount, 1);
    EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
    EXPECT_EQ(main.readingsCycle.timeoutSeconds, 30);
    EXPECT_EQ(main.readingsCycle.switchLimit, 5);
}

TEST_F(MonitorTick, AfterTheLimitOfSwitchesTheMonitorGoesOffline) {
    struct Case {
        int servers;
        const char* timeout;
        const char* limit;
        int offlineAtTick;
        int selected;  // after moving one place per time-out, wrapping round
    };
    // With time-out 30 and limit 5 a switch comes every 31 ticks; five go by, and the sixth
    // time-out, on tick 6 * 31 = 186, meets the limit. The server still moves on that last one, so
    // six moves land on index 6 of seven servers or 0 of three. Time-out 0 times out on tick 1,
    // and time-out 2 on ticks 3, 6 and 9.
    const Case cases[] = {
        {7, "30", "5", 186, 6}, {3, "30", "5", 186, 0}, {3, "0", "0", 1, 1},
        {3, "30", "0", 31, 1},  {1, "2", "2", 9, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.servers << " servers, time-out " << test.timeout
                                        << ", limit " << test.limit);
        std::vector<std::string> addresses;
        for (int i = 0; i < test.servers; ++i)
            addresses.push_back("http://s" + std::to_string(i) + ".cz/");
        useServers(addresses);
        main.Edit6.SetText(test.timeout);
        main.Edit7.SetText(test.limit);
        // Back online with nothing counted: the cases run on one form, one after the other.
        main.CheckBox2.SetChecked(false);
        main.readingsCycle.switchCount = 0;
        main.readingsCycle.waitSeconds = 0;
        monitor.shell.parameters.clear();
        waitForDelivery();

        ticks(test.offlineAtTick - 1);
        EXPECT_FALSE(main.offline());
        ticks(1);
        EXPECT_TRUE(main.offline());
        EXPECT_EQ(main.Caption(), "Zorbit2 [Offline]");
        EXPECT_EQ(main.StatusBar.PanelText(2), kCannotDownload);
        EXPECT_EQ(main.server.ItemIndex(), test.selected);
        EXPECT_EQ(main.readingsCycle.switchCount, 0);
        EXPECT_TRUE(main.readingsCycle.updatePending);
        // The first request plus one for each switch before the limit: 5 + 1 = 6 with the default
        // limit.
        EXPECT_EQ(requests().size(), static_cast<std::size_t>(std::stoi(test.limit) + 1));
        main.Timer1.SetEnabled(false);
    }
}

TEST_F(MonitorTick, ARequestWithoutAddressTimesOutLikeAnUnansweredOne) {
    main.currentSourcePath.clear();
    main.Edit6.SetText("0");
    main.Edit7.SetText("2");
    main.SpeedButton1.userClick();
    main.Timer1.SetEnabled(true);
    // Time-out 0 switches on each tick: two switches reach the limit of 2, and the third tick
    // turns the offline mode on.
    ticks(2);
    EXPECT_FALSE(main.offline());
    EXPECT_EQ(main.server.Text(), "http://c.cz/");
    ticks(1);
    EXPECT_TRUE(main.offline());
    EXPECT_EQ(main.StatusBar.PanelText(2), kCannotDownload);
    EXPECT_TRUE(monitor.shell.opened.empty());
    // One box for the click and one for each switch's request.
    EXPECT_EQ(errorBoxes().size(), 3u);
}

TEST_F(MonitorTick, ALimitLoweredBelowTheSwitchesMadeLetsTheSwitchingGoOn) {
    main.Edit6.SetText("0");
    waitForDelivery();
    // Three ticks with time-out 0 make three switches; the limit of 1 typed after them is already
    // passed, and the count, compared for equality, runs on to 23.
    ticks(3);
    main.Edit7.SetText("1");
    ticks(20);
    EXPECT_FALSE(main.offline());
    EXPECT_EQ(main.readingsCycle.switchCount, 23);

    // A delivery resets the count; from then on the lowered limit holds.
    deliver();
    // A fresh request after the delivery: its first time-out counts one switch and the second
    // meets the limit of 1.
    main.SpeedButton1Click(nullptr);
    ticks(1);
    EXPECT_FALSE(main.offline());
    ticks(1);
    EXPECT_TRUE(main.offline());
}

TEST_F(MonitorTick, AManualUpdateWhileWaitingDoesNotRestartTheTimeOut) {
    waitForDelivery();
    // The manual request on tick 20 leaves the wait running, so after 10 more ticks there are only
    // the first and the manual request, and tick 31 switches.
    ticks(20);
    main.SpeedButton1Click(nullptr);
    ticks(10);
    EXPECT_EQ(requests().size(), 2u);
    ticks(1);
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_EQ(main.server.Text(), "http://b.cz/");
}

TEST_F(MonitorTick, OfflineOnlyTheClockGoesOnAndLeavingItSwitchesAtOnce) {
    waitForDelivery();
    ticks(186);
    ASSERT_TRUE(main.offline());
    EXPECT_EQ(main.server.Text(), "http://a.cz/");
    const int waited = main.readingsCycle.waitSeconds;
    const std::string seconds = main.Label6.Caption();
    monitor.clock.dateTimeText = "17.12.2026 9:00:00";
    // An hour offline: no request, no wait counted and no seconds counted; only the clock panel
    // follows the clock.
    ticks(3600);
    EXPECT_EQ(requests().size(), 6u);
    EXPECT_EQ(main.readingsCycle.waitSeconds, waited);
    EXPECT_EQ(main.Label6.Caption(), seconds);
    EXPECT_EQ(main.StatusBar.PanelText(0), "17.12.2026 9:00:00");

    // The time-out is still exceeded: the first tick online moves on to the next server.
    main.CheckBox2.userClick();
    EXPECT_FALSE(main.readingsCycle.updatePending);
    messages.clear();
    ticks(1);
    EXPECT_EQ(main.server.Text(), "http://b.cz/");
    EXPECT_EQ(messages.front(), "Zkouším http://b.cz/");
    EXPECT_EQ(requests().size(), 7u);
    EXPECT_EQ(requests().back(), "http://b.cz//online/praha.txt");
}

TEST_F(MonitorTick, RefreshFallsOnMultiplesOfTheIntervalUnlessARequestIsOutstanding) {
    main.Edit6.SetText("99");
    main.Timer1.SetEnabled(true);
    // The refresh falls where the tick count is a multiple of 30 * 60 = 1800, the default interval
    // of 30 minutes.
    ticks(1799);
    EXPECT_TRUE(requests().empty());
    ticks(1);
    EXPECT_EQ(requests().size(), 1u);
    deliver();

    ticks(1799);
    // A manual request on tick 3599 is still outstanding on tick 3600, so that multiple passes
    // without a refresh; the next comes on tick 5400.
    main.SpeedButton1Click(nullptr);
    ticks(1);
    EXPECT_EQ(requests().size(), 2u);
    deliver();

    ticks(1800);
    EXPECT_EQ(requests().size(), 3u);
}

// The user may clear or mistype the time-out while a request waits: the tick goes on with
// the last value that was a number, the form's defaults until one was, and takes a number
// typed later. Each step types a text and waits for the time-out after it.
TEST_F(MonitorTick, ATimeOutThatIsNoNumberKeepsTheLastValidOne) {
    main.Edit7.SetText("99");
    waitForDelivery();
    // The first 'abc' leaves the default 30; after '10' the three texts that are no number keep
    // 10, until '2' is typed.
    const std::tuple<const char*, int> typed[] = {
        {"abc", 30}, {"10", 10}, {"abc", 10}, {"", 10}, {"3x", 10}, {"2", 2},
    };
    int selected = 0;
    for (const auto& [text, timeout] : typed) {
        main.Edit6.SetText(text);
        const std::size_t started = requests().size();
        ticks(timeout);
        EXPECT_EQ(requests().size(), started) << text;
        ticks(1);
        selected = (selected + 1) % 3;
        EXPECT_EQ(main.server.ItemIndex(), selected) << text;
        EXPECT_EQ(requests().size(), started + 1) << text;
    }
    EXPECT_TRUE(errorBoxes().empty());
}

// Each step types a text, goes back online and counts the switches before offline again.
TEST_F(MonitorTick, ASwitchLimitThatIsNoNumberKeepsTheLastValidOne) {
    main.Edit6.SetText("0");  // every tick that waits times out
    // 'x' at the start keeps the default limit of 5; the later texts that are no number keep the 2
    // typed before them.
    const std::tuple<const char*, int> typed[] = {
        {"x", 5}, {"2", 2}, {"x", 2}, {"", 2}, {"1", 1},
    };
    for (const auto& [text, switches] : typed) {
        main.Edit7.SetText(text);
        main.CheckBox2.SetChecked(false);
        main.readingsCycle.waitSeconds = 0;
        waitForDelivery();
        // With time-out 0 each of these ticks switches once; the tick after them meets the limit.
        ticks(switches);
        EXPECT_FALSE(main.offline()) << text;
        ticks(1);
        EXPECT_TRUE(main.offline()) << text;
        EXPECT_EQ(main.StatusBar.PanelText(2), kCannotDownload) << text;
        main.Timer1.SetEnabled(false);
    }
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(MonitorTick, NoRefreshWithoutAnInterval) {
    main.Timer1.SetEnabled(true);
    // An empty field and a text that is no number leave the tick without an interval, and 0 gives
    // it none to wait for; no error box comes of either.
    for (const char* interval : {"", "0", "x"}) {
        main.Edit1.SetText(interval);
        ticks(3600);
        EXPECT_TRUE(requests().empty()) << interval;
    }
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(MonitorTick, ASingleServerIsChosenAgainAndAnEmptyListKeepsTheText) {
    main.Edit6.SetText("0");
    // One server: the switch selects it again at index 0. An empty list: no index, and the typed
    // text stays the request's address.
    const std::tuple<std::vector<std::string>, const char*, int> cases[] = {
        {{"http://a.cz/"}, "http://a.cz/", 0},
        {{}, "http://vlastni.cz/", -1},
    };
    for (const auto& [servers, text, selected] : cases) {
        useServers(servers);
        main.server.SetText(text);
        deliver();
        waitForDelivery();
        ticks(1);
        EXPECT_EQ(main.server.Text(), text);
        EXPECT_EQ(main.server.ItemIndex(), selected);
        EXPECT_EQ(requests().back(), std::string(text) + "/online/praha.txt");
    }
}

// A file:// entry of the downloaded list would name files on the user's disk as the data
// server: the switch passes over it, and stays where it is when no other entry is left.
TEST_F(MonitorTick, TheSwitchPassesOverLocalEntriesOfTheList) {
    main.Edit6.SetText("0");
    main.Edit7.SetText("99");
    const struct {
        std::vector<std::string> servers;
        std::string current;
        std::string next;
    } cases[] = {
        {{"http://a.cz/", "file://C:/cokoli/", "http://c.cz/"}, "http://a.cz/", "http://c.cz/"},
        {{"http://a.cz/", "http://c.cz/", "FILE:///C:/cokoli/"}, "http://c.cz/", "http://a.cz/"},
        {{"file://C:/cokoli/", "http://b.cz/"}, "http://vlastni.cz/", "http://b.cz/"},
        {{"http://a.cz/", "file://C:/cokoli/", "file://D:/"}, "http://a.cz/", "http://a.cz/"},
        {{"file://C:/cokoli/"}, "http://vlastni.cz/", "http://vlastni.cz/"},
    };
    // Local entries are passed over in capitals too; from a server not in the list the switch goes
    // to the first other entry, and when none is left it stays.
    for (const auto& c : cases) {
        useServers(c.servers);
        main.server.SetText(c.current);
        deliver();
        messages.clear();
        waitForDelivery();
        ticks(1);
        EXPECT_EQ(main.server.Text(), c.next) << c.current;
        EXPECT_EQ(requests().back(), c.next + "/online/praha.txt") << c.current;
        EXPECT_EQ(messages, (std::vector<std::string>{"Stahuji data z " + c.current + "...",
                                                      "Zkouším " + c.next,
                                                      "Stahuji data z " + c.next + "..."}))
            << c.current;
    }
}

TEST_F(MonitorTick, TranslucencyIsRestoredTenTicksAfterTheMouseLeft) {
    main.Timer1.SetEnabled(true);
    const std::tuple<const char*, int> cases[] = {
        {"200", 200},
        {"0", 0},
        {"300", 44},
        {"256", 0},
    };
    // The value is restored on the tenth tick after mouseOverTick; 300 comes out as 44 and 256 as
    // 0, the value taken modulo 256.
    for (const auto& [value, alpha] : cases) {
        main.Edit2.SetText(value);
        main.SetAlphaBlendValue(123);
        main.mouseOverTick = main.tickCount;
        ticks(9);
        EXPECT_EQ(main.AlphaBlendValue(), 123) << value;
        ticks(1);
        EXPECT_EQ(main.AlphaBlendValue(), alpha) << value;
    }
    EXPECT_TRUE(errorBoxes().empty());
}

TEST_F(MonitorTick, ATranslucencyThatIsNoNumberEndsThatTickInTheErrorBox) {
    main.Timer1.SetEnabled(true);
    main.Edit2.SetText("x");
    main.SetAlphaBlendValue(123);
    main.mouseOverTick = main.tickCount;
    ticks(9);
    const std::string counted = main.Label6.Caption();

    // The tenth tick meets 'x': the error box ends the tick before the seconds caption is counted.
    ticks(1);
    EXPECT_EQ(main.AlphaBlendValue(), 123);
    EXPECT_EQ(main.Label6.Caption(), counted);  // the rest of the tick did not run
    EXPECT_EQ(errorBoxes(), std::vector<std::string>{"'x' is not a valid integer value"});

    ticks(1);
    EXPECT_EQ(errorBoxes().size(), 1u);
    EXPECT_NE(main.Label6.Caption(), counted);
}

}  // namespace
}  // namespace monitor
