// A week of the monitor's life on the virtual clock: readings delivered, garbled and lost,
// servers switched, the fall back to offline mode and the user's way back, pages chosen,
// refreshed and left for a menu page, intervals changed. A monitor runs for weeks, so its
// state must come back to rest after every delivery and be what the settings say at the end
// of every day, with no counter, list or dialog that keeps growing.
#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"
#include "ui/headless/browser_recorder.h"

namespace monitor {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

// The settings the monitor starts with: the webcam page, every field at its default.
constexpr char kSettings[] = "[Main]\r\nPocWebCam=1\r\n[Obecne]\r\nCheckVer=0\r\n";
constexpr char kDownloader[] = "C:\\Zorbit2\\gorlan.exe";
// The sample definitions' servers, in the order the time-outs go through them.
const std::string kServers[] = {"http://127.0.0.1:8765/", "http://127.0.0.1:9/"};
// The time-out and the switches before offline mode, by default.
constexpr int kTimeoutSeconds = 30;
constexpr int kSwitchLimit = 5;
// The sample definitions' pages.
constexpr int kForecast = 0;
constexpr int kWebcam = 1;
// From the downloader's start to its delivery.
constexpr int kAnswerSeconds = 3;

// The data server's answers, in turn; some are garbled, as a failing station's are.
const std::string kRecords[] = {
    "Praha-Ruzyně|270|5,2||Jasno|12||Naměřeno v 8:00|Zítra slunečno|http://127.0.0.1:8765/",
    "Praha-Ruzyně|90|1,0||Polojasno|-7||Naměřeno v 8:30|Mráz|",
    "Porucha stanice",
    "Praha-Ruzyně|0|0,0||Zataženo|0||Naměřeno v 9:00||",
    "Praha-Ruzyně|SZ|x||Mlha|5.5||Naměřeno v 9:30||",
    "Praha-Ruzyně|315|12,5||Bouřky|38||Naměřeno v 10:00|Horko|",
    "|||||||||",
    "Praha-Ruzyně|-400|3||Jasno|-45||Naměřeno v 10:30||",
};
constexpr std::size_t kRecordCount = std::size(kRecords);

// What a delivered reading leaves on the screen.
struct Shown {
    std::string station, temperature, wind, clouds, forecast, status, hint, link;
    const ui::TImageList* icons;
    int icon, picture;
    bool pie;
    int pieStart, pieEnd;

    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& shown) {
        return out << shown.hint << " | " << shown.forecast << " | " << shown.status << " | icon "
                   << shown.icon << ", picture " << shown.picture << ", pie " << shown.pie;
    }
};

// What the user and the data server do during a day, at a second of it.
enum class Act {
    LoseNextRequest,  // the next request's answer never comes
    ServerDown,       // no request is answered until the server is up
    ServerUp,
    GoOnline,            // the settings panel opened, offline mode turned off, panel closed
    UpdateReadings,      // the update button
    RefreshPage,         // "Aktualizovat" of the pane: the page again, or back from a menu page
    OpenMenuPage,        // a page of the menu in the pane, which stops the page refresh
    ForecastEvery20Min,  // the forecast's refresh interval typed in the settings
};
struct Event {
    int at;
    Act act;
};

struct Day {
    const char* refreshMinutes;  // typed at the day's start
    int page;                    // chosen at the day's start
    std::vector<Event> events;
    // Expected over the day: refreshes by the interval, one retry per time-out and the
    // user's updates; the page's loads by its timer, the choice and the user's refreshes.
    int downloaderStarts;
    int pageLoads;
    unsigned pageInterval;  // Timer2's at the day's end, in milliseconds
};

constexpr int at(int hours, int minutes, int seconds = 0) {
    return hours * kHour + minutes * kMinute + seconds;
}

// Each day's refreshes fall on multiples of its interval, which all divide the day: the day's
// last one is the check at its end, whose delivery comes the next day.
const Day kWeek[] = {
    // 48 refreshes and an update; 2880 webcam loads, the choice and a refresh.
    {"30",
     kWebcam,
     {{at(9, 10), Act::UpdateReadings}, {at(15, 45, 10), Act::RefreshPage}},
     48 + 1,
     1 + 2880 + 1,
     30'000},
    // 96 refreshes, three lost with one retry each; 48 forecast loads, the choice, two
    // refreshes.
    {"15",
     kForecast,
     {{at(5, 59, 30), Act::LoseNextRequest},
      {at(8, 0, 10), Act::RefreshPage},
      {at(12, 59, 30), Act::LoseNextRequest},
      {at(17, 0, 10), Act::RefreshPage},
      {at(19, 59, 30), Act::LoseNextRequest}},
     96 + 3,
     1 + 48 + 2,
     1'800'000},
    // The server is down from 10:00: that request and the five retries are lost, the sixth
    // time-out turns offline mode on and the refreshes of 10:30 to 12:00 are not made. Back
    // online at 12:00, the time-out still exceeded retries at once. The page timer stops
    // offline: 20 loads before, 24 after.
    {"30",
     kForecast,
     {{at(9, 59), Act::ServerDown}, {at(11, 0), Act::ServerUp}, {at(12, 0), Act::GoOnline}},
     48 - 4 + 5 + 1,
     1 + 20 + 24,
     1'800'000},
    // 24 refreshes and two updates; a menu page from 14:00 to 14:30 stops 60 webcam loads
    // and is a load itself, as is the way back.
    {"60",
     kWebcam,
     {{at(9, 10), Act::UpdateReadings},
      {at(14, 0), Act::OpenMenuPage},
      {at(14, 30), Act::RefreshPage},
      {at(17, 20), Act::UpdateReadings}},
     24 + 2,
     1 + 2880 - 60 + 2,
     30'000},
    // 144 refreshes; the forecast every 30 minutes until noon, every 20 after.
    {"10", kForecast, {{at(12, 0), Act::ForecastEvery20Min}}, 144, 1 + 24 + 36, 1'200'000},
    // 32 refreshes and an update; 2880 webcam loads, the choice and a refresh.
    {"45",
     kWebcam,
     {{at(3, 33, 33), Act::UpdateReadings}, {at(20, 0, 10), Act::RefreshPage}},
     32 + 1,
     1 + 2880 + 1,
     30'000},
    // 72 refreshes, the one of 7:00 and its first retry lost; the forecast every 20 minutes.
    {"20",
     kForecast,
     {{at(6, 59), Act::LoseNextRequest}, {at(7, 0, 10), Act::LoseNextRequest}},
     72 + 2,
     1 + 72,
     1'200'000},
};

class MonitorWeek : public testing::Test {
protected:
    MonitorWeek() {
        writeSampleDefinitions(monitor.files);
        writeCp1250(monitor.files, kSettingsPath, kSettings);
        main.Show();
        listSizesAtStart = listSizes();
        takeRequests();
    }

    // Runs the clock to this second of the run, acting as the downloader after each tick.
    void runUntil(int second) {
        while (now < second && !HasFailure()) {
            monitor.ticks(1);
            ++now;
            takeRequests();
            deliverDue();
            checkBounds();
        }
    }

    // Every start of the downloader is a readings request, answered unless lost.
    void takeRequests() {
        for (const std::string& target : monitor.shell.opened) {
            EXPECT_EQ(target, kDownloader);
            ++downloaderStarts;
            requestOutstanding = true;
            if (serverDown || loseNextRequest) {
                loseNextRequest = false;
                ++serverMoves;  // by the time-out to come
            } else {
                answersDue.push_back(now + kAnswerSeconds);
            }
        }
        monitor.shell.opened.clear();
        monitor.shell.parameters.clear();
    }

    void deliverDue() {
        while (!answersDue.empty() && answersDue.front() == now) {
            answersDue.pop_front();
            deliver();
        }
    }

    // The next record of the round, and the display compared with the one this record left
    // a round earlier, after the same predecessor.
    void deliver() {
        const std::size_t slot = deliveries++ % kRecordCount;
        main.Pocasi.userSetText(kRecords[slot]);
        requestOutstanding = false;
        lastReadingAt = now;

        EXPECT_FALSE(main.readingsCycle.updatePending);
        EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
        EXPECT_EQ(main.readingsCycle.switchCount, 0);
        EXPECT_EQ(main.Pocasi.Text(), "Pocasi");
        EXPECT_TRUE(main.SpeedButton1.Enabled());
        EXPECT_EQ(main.Label6.Caption(), "0");
        const Shown display = shown();
        if (deliveries > kRecordCount) {
            EXPECT_EQ(display, lastRound[slot]) << kRecords[slot];
        }
        lastRound[slot] = display;
    }

    Shown shown() const {
        return {main.SpeedButton1.Caption(), main.Label9.Caption(),     main.Label13.Caption(),
                main.Label18.Caption(),      main.Predpoved.Caption(),  main.StatusBar.PanelText(2),
                main.TrayIcon1.Hint(),       main.stationLink,          main.TrayIcon1.Icons(),
                main.TrayIcon1.IconIndex(),  main.Image.PictureIndex(), main.Pie1.Visible(),
                main.Pie1.StartAngle(),      main.Pie1.EndAngle()};
    }

    bool offline() const { return main.offline(); }

    // After every tick: the counters within their limits, waiting exactly while a request is
    // unanswered or offline.
    void checkBounds() {
        EXPECT_LE(main.readingsCycle.waitSeconds, kTimeoutSeconds + (offline() ? 1 : 0)) << now;
        EXPECT_GE(main.readingsCycle.waitSeconds, 0) << now;
        EXPECT_LE(main.readingsCycle.switchCount, kSwitchLimit) << now;
        EXPECT_GE(main.readingsCycle.switchCount, 0) << now;
        EXPECT_EQ(main.readingsCycle.updatePending, offline() || requestOutstanding) << now;
    }

    void act(Act action) {
        switch (action) {
            case Act::LoseNextRequest:
                loseNextRequest = true;
                break;
            case Act::ServerDown:
                serverDown = true;
                break;
            case Act::ServerUp:
                serverDown = false;
                break;
            case Act::GoOnline:
                ASSERT_TRUE(offline());
                main.Nastaven1.userClick();
                main.CheckBox2.userClick();
                main.Button3.userClick();
                // The lost request is forgotten; the exceeded time-out retries at the next tick.
                requestOutstanding = false;
                ++serverMoves;
                break;
            case Act::UpdateReadings:
                main.SpeedButton1.userClick();
                break;
            case Act::RefreshPage:
                main.SpeedButton2.userClick();
                break;
            case Act::OpenMenuPage:
                main.Grafteplot1.userClick();
                break;
            case Act::ForecastEvery20Min:
                main.Edit4.userSetText("20");
                break;
        }
        takeRequests();
    }

    // At the end of a day: the refresh of the day's last second has just started.
    void checkRestingDay(const Day& day) {
        EXPECT_FALSE(offline());
        EXPECT_EQ(main.Caption(), "Zorbit2");
        EXPECT_TRUE(main.readingsCycle.updatePending);
        EXPECT_EQ(main.readingsCycle.waitSeconds, 0);
        EXPECT_EQ(main.readingsCycle.switchCount, 0);
        EXPECT_FALSE(main.SpeedButton1.Enabled());
        EXPECT_EQ(main.TrayIcon1.Hint(), "Aktualizuji...");
        const std::string& server = kServers[serverMoves % std::size(kServers)];
        EXPECT_EQ(main.server.Text(), server);
        EXPECT_EQ(main.StatusBar.PanelText(2), "Stahuji data z " + server + "...");
        EXPECT_EQ(main.Label6.Caption(), std::to_string(now - lastReadingAt));

        EXPECT_TRUE(main.Timer1.Enabled());
        EXPECT_EQ(main.Timer1.Interval(), 1000u);
        EXPECT_TRUE(main.Timer2.Enabled());
        EXPECT_EQ(main.Timer2.Interval(), day.pageInterval);
        EXPECT_EQ(main.webcamSelected, day.page == kWebcam);

        EXPECT_EQ(listSizes(), listSizesAtStart);
        EXPECT_TRUE(monitor.backend.dialogs.shown().empty());
        EXPECT_EQ(downloaderStarts, day.downloaderStarts);
        EXPECT_EQ(browser.requests.size(), static_cast<std::size_t>(day.pageLoads));
    }

    std::vector<std::size_t> listSizes() const {
        return {main.ComboBox1.Items().size(), main.ComboBox2.Items().size(),
                main.server.Items().size(), main.CmdL.Items().size()};
    }

    HeadlessMonitor monitor;
    TMain& main = monitor.main;
    ui::headless::BrowserRecorder& browser =
        ui::headless::BrowserRecorder::attachTo(main.CppWebBrowser1);
    std::vector<std::size_t> listSizesAtStart;

    int now = 0;  // seconds since the start
    int downloaderStarts = 0;
    bool requestOutstanding = false;
    bool loseNextRequest = false;
    bool serverDown = false;
    int serverMoves = 0;
    std::deque<int> answersDue;
    std::size_t deliveries = 0;
    int lastReadingAt = 0;
    Shown lastRound[kRecordCount] = {};
};

TEST_F(MonitorWeek, AWeekOfReadingsPagesAndOutagesLeavesNoDrift) {
    // The start-up: the stored thermometer's choice and the start-up update both ask.
    EXPECT_EQ(downloaderStarts, 2);
    runUntil(kAnswerSeconds);
    EXPECT_EQ(deliveries, 2u);
    EXPECT_EQ(main.TrayIcon1.Hint(), "Zorbit Praha-Ruzyně (-7°C)\nPolojasno\nVítr 90° (1,0m/s)");

    for (std::size_t number = 0; number < std::size(kWeek) && !HasFailure(); ++number) {
        const Day& day = kWeek[number];
        SCOPED_TRACE(testing::Message() << "day " << number + 1);
        const int dayStart = static_cast<int>(number) * kDay;
        downloaderStarts = 0;
        browser.requests.clear();
        main.Edit1.userSetText(day.refreshMinutes);
        main.ComboBox2.userSelect(day.page);
        for (const Event& event : day.events) {
            runUntil(dayStart + event.at);
            act(event.act);
        }
        runUntil(dayStart + kDay);
        checkRestingDay(day);
    }
}

}  // namespace
}  // namespace monitor
