// The forecast and webcam pane: which address each page shows, how it is refreshed, and how
// the thermometer map's links and the local data directory's fallback steer it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"
#include "ui/headless/browser_recorder.h"

namespace monitor {
namespace {

using Request = ui::TBrowserRequest;
using Kind = ui::TBrowserRequest::Kind;

// The navigations asked of the browser, in order.
std::vector<std::string> navigations(const ui::headless::BrowserRecorder& browser) {
    std::vector<std::string> urls;
    for (const Request& request : browser.requests)
        if (request.kind == Kind::Navigate) urls.push_back(request.url);
    return urls;
}

class Viewer : public ::testing::Test {
protected:
    Viewer() {
        writeSampleDefinitions(monitor.files);
        browser->reportsNavigations = true;
        main.server.SetText("http://127.0.0.1:8765/");
    }
    void pages(const std::string& entries) { writeCp1250(monitor.files, kPwcPath, entries); }
    // The first page of the list, with its keys as given.
    void showPage(const std::string& keys) {
        pages("[Main]\r\n1N=Stránka\r\n" + keys);
        main.ComboBox2.ClearItems();
        main.ComboBox2.AddItem("Stránka");
        main.ComboBox2.SetItemIndex(0);
        main.ComboBox2Change(&main);
    }

    HeadlessMonitor monitor;
    TMain& main = monitor.main;
    ui::headless::BrowserRecorder* browser =
        &ui::headless::BrowserRecorder::attachTo(main.CppWebBrowser1);
};

TEST_F(Viewer, ShowingAPageStampsItsAddressAndSetsTheRefreshByItsKind) {
    // 16 Dec 2026 8:15 local time, 1797405300 seconds since 1970.
    const struct {
        const char* keys;
        bool offline;
        std::optional<std::string> navigated;
        unsigned interval;
        bool webcam;
    } cases[] = {
        {"1C=http://s/cam.png?t=§t\r\n1F=U\r\n1T=1\r\n", false, "http://s/cam.png?t=1797405300",
         30'000, true},
        {"1C=http://s/a§T-§t\r\n1F=yyyymmdd\r\n", false, "http://s/a20261216-20261216", 1'800'000,
         false},
        {"1C=http://s/a§t\r\n", false, "http://s/a§t", 1'800'000, false},         // no format
        {"1C=http://s/a§t\r\n1F=u\r\n", false, "http://s/au", 1'800'000, false},  // a pattern
        {"1C=http://s/cam.png\r\n1T=x\r\n", true, std::nullopt, 30'000, true},    // offline
        {"", false, "", 1'800'000, false},  // no entry: an empty address, unreported
    };
    for (const auto& test : cases) {
        browser->requests.clear();
        main.CheckBox2.SetChecked(test.offline);
        main.Timer2.SetEnabled(false);

        showPage(test.keys);

        const auto navigated = navigations(*browser);
        EXPECT_EQ(navigated.empty() ? std::nullopt : std::optional(navigated.back()),
                  test.navigated)
            << test.keys;
        EXPECT_EQ(main.Timer2.Interval(), test.interval) << test.keys;
        EXPECT_EQ(main.webcamSelected, test.webcam) << test.keys;
        EXPECT_TRUE(main.Timer2.Enabled()) << test.keys;
    }
    EXPECT_TRUE(monitor.backend.dialogs.shown().empty());
}

// pwc.ini comes from the data server over plain HTTP: the pane opens what an entry names only
// when it is a web page, or in local-data mode a page of the Data folder. A page it refuses
// leaves the pane blank and unrefreshed.
TEST_F(Viewer, APageThePaneMayNotOpenIsNotShownAndTheStatusBarSaysSo) {
    monitor.files.writeFile("C:\\Zorbit2\\Data\\pocasi.html", "<html></html>");
    constexpr char kWeb[] = "http://127.0.0.1:8765/";
    constexpr char kLocal[] = "file://C:/Zorbit2/Data/";
    const struct {
        const char* server;
        std::string address;
        bool shown;
    } cases[] = {
        {kWeb, "file:///C:/windows/win.ini", false},
        {kWeb, "javascript:alert(1)", false},
        {kWeb, "res://ieframe.dll/acr_error.htm", false},
        {kWeb, "about:blank", false},
        {kWeb, "file:///C:/Zorbit2/Data/pocasi.html", false},
        {kLocal, "file:///C:/windows/win.ini", false},
        {kLocal, "file://C:/Zorbit2/Data/%2e%2e/zorbit2.ini", false},
        {kLocal, "file://server/share/pocasi.html", false},
        {kLocal, "file:///C:/Zorbit2/Data/pocasi.html", true},
        {kLocal, "http://s/cam.png", true},
        {kWeb, "http://s/cam.png", true},
    };
    for (const auto& c : cases) {
        main.server.SetText(c.server);
        browser->requests.clear();

        showPage("1C=" + c.address + "\r\n");

        // (In local mode a web page is followed by the map, as any address that names no file;
        // the blank page is no such address.)
        const std::vector<std::string> navigated = navigations(*browser);
        if (c.shown) {
            EXPECT_EQ(navigated.at(0), c.address) << c.address << " from " << c.server;
        } else {
            EXPECT_EQ(navigated, std::vector<std::string>{"about:blank"})
                << c.address << " from " << c.server;
        }
        EXPECT_EQ(main.StatusBar.PanelText(2),
                  c.shown ? ""
                          : "Adresa „" + c.address +
                                "“ není platná adresa stránky, stránka se nezobrazí.")
            << c.address << " from " << c.server;
        EXPECT_EQ(main.Timer2.Enabled(), c.shown) << c.address;
    }
}

// The refusal of the chosen page stands in the status bar until the user chooses a page again,
// whatever the readings cycle reports meanwhile, and nothing refreshes the blank pane.
TEST_F(Viewer, ARefusedPageStopsTheRefreshAndItsRefusalStandsUntilAnotherChoice) {
    std::vector<std::string> status;
    monitor.recordStatusTexts(status);
    pages(
        "[Main]\r\n1N=Kamera\r\n1C=http://s/cam.png\r\n1T=1\r\n"
        "2N=Skript\r\n2C=javascript:alert(1)\r\n2T=1\r\n"
        "3N=Soubor\r\n3C=file:///C:/windows/win.ini\r\n");
    main.ComboBox2.ClearItems();
    main.ComboBox2.AddItems({"Kamera", "Skript", "Soubor"});
    main.ComboBox1.AddItem("Praha-Ruzyně");
    main.ComboBox1.SetItemIndex(0);
    main.currentSourcePath = "/online/praha.php";
    const std::string scriptRefused =
        "Adresa „javascript:alert(1)“ není platná adresa stránky, stránka se nezobrazí.";
    // The refresh that reloads whatever the pane holds.
    main.CheckBox9.SetState(ui::TCheckBoxState::Checked);
    main.ComboBox2.userSelect(0);
    main.Pocasi.SetText("Praha|270|5||Jasno|5||Měřeno v 8:00|Zítra hezky|http://p/");

    main.ComboBox2.userSelect(1);
    EXPECT_EQ(navigations(*browser).back(), "about:blank");
    EXPECT_FALSE(main.Timer2.Enabled());

    // Whatever starts the timer again (the window restored, a setting changed), its ticks
    // leave the pane alone; requests, time-outs and deliveries report under the refusal.
    browser->requests.clear();
    main.ApplicationEvents1Restore(&main);
    main.Timer2Timer(&main);
    EXPECT_TRUE(browser->requests.empty());
    EXPECT_FALSE(main.Timer2.Enabled());
    main.SpeedButton1Click(&main);
    main.Timer1.SetEnabled(true);
    monitor.ticks(31);
    main.Pocasi.SetText("Praha|270|5||Jasno|5||Měřeno v 8:30|Zítra hezky|http://p/");
    EXPECT_EQ(main.StatusBar.PanelText(2), scriptRefused);

    // Another refused page's refusal takes its place; a page shown brings back the latest news.
    status.clear();
    main.ComboBox2.userSelect(2);
    main.ComboBox2.userSelect(0);
    EXPECT_EQ(status, (std::vector<std::string>{"Adresa „file:///C:/windows/win.ini“ není platná "
                                                "adresa stránky, stránka se nezobrazí.",
                                                "Měřeno v 8:30"}));
    EXPECT_EQ(navigations(*browser).back(), "http://s/cam.png");
    EXPECT_TRUE(main.Timer2.Enabled());
    browser->requests.clear();
    main.Timer2Timer(&main);
    EXPECT_EQ(browser->requests, (std::vector<Request>{{Kind::Refresh, "", 3}}));
}

TEST_F(Viewer, TheEchoShowsTheAddressEvenOffline) {
    main.fullEcho = true;
    main.CheckBox2.SetChecked(true);
    monitor.backend.dialogs.answer(ui::TModalResult::OK);
    showPage("1C=http://s/cam.png\r\n");
    ASSERT_EQ(monitor.backend.dialogs.shown().size(), 1u);
    EXPECT_EQ(monitor.backend.dialogs.shown()[0].text, "http://s/cam.png");
    EXPECT_TRUE(navigations(*browser).empty());
}

TEST_F(Viewer, ABadIntervalStopsThePageChoiceBeforeTheTimer) {
    main.Edit5.SetText("x");
    main.Timer2.SetInterval(1234);
    pages("[Main]\r\n1N=Kamera\r\n1C=http://s/cam.png\r\n1T=1\r\n");
    main.ComboBox2.ClearItems();
    main.ComboBox2.AddItem("Kamera");
    main.ComboBox2.SetItemIndex(0);

    main.ComboBox2.userSelect(0);

    EXPECT_EQ(monitor.backend.dialogs.shown().at(0).kind,
              ui::headless::ShownDialog::Kind::Exception);
    EXPECT_EQ(main.Timer2.Interval(), 1234u);
    EXPECT_FALSE(main.Timer2.Enabled());
    EXPECT_FALSE(main.webcamSelected);
}

TEST_F(Viewer, RefreshFollowsTheTimerAndTheRefreshMode) {
    showPage("1C=http://s/p?§t\r\n1F=U\r\n");
    const struct {
        ui::TCheckBoxState mode;
        Request expected;
    } cases[] = {
        {ui::TCheckBoxState::Unchecked, {Kind::Navigate, "http://s/p?1797405300", 0}},
        {ui::TCheckBoxState::Checked, {Kind::Refresh, "", 3}},
        {ui::TCheckBoxState::Grayed, {Kind::Refresh, "", 0}},
    };
    for (const auto& test : cases) {
        main.CheckBox9.SetState(test.mode);
        browser->requests.clear();
        main.Timer2Timer(&main);
        ASSERT_EQ(browser->requests.size(), 1u);
        EXPECT_EQ(browser->requests[0], test.expected);
    }

    // Offline or with pages not refreshed, a running timer only stays on. (Checking either
    // box stops the timer; it runs here all the same.)
    for (ui::TCheckBox* box : {&main.CheckBox2, &main.CheckBox6}) {
        box->SetChecked(true);
        main.Timer2.SetEnabled(true);
        browser->requests.clear();
        main.SpeedButton2Click(&main);
        EXPECT_TRUE(browser->requests.empty());
        EXPECT_TRUE(main.Timer2.Enabled());
        box->SetChecked(false);
    }
}

TEST_F(Viewer, TheButtonBringsTheChosenPageBackAfterAMenuPage) {
    showPage("1C=http://s/cam.png\r\n");
    main.CheckBox6.SetChecked(true);
    main.Grafteplot1Click(&main);
    EXPECT_FALSE(main.Timer2.Enabled());
    EXPECT_EQ(navigations(*browser).back(), "http://127.0.0.1:8765/soft/zorbit/grafteplot.html");

    main.SpeedButton2Click(&main);

    EXPECT_EQ(navigations(*browser).back(), "http://s/cam.png");
    EXPECT_TRUE(main.Timer2.Enabled());
}

TEST_F(Viewer, TheTickStopsWithPagesNotRefreshedAndWaitsOffline) {
    showPage("1C=http://s/cam.png\r\n");
    browser->requests.clear();

    // Going offline stops the timer; should it run all the same, its ticks do nothing.
    main.CheckBox2.SetChecked(true);
    main.Timer2.SetEnabled(true);
    main.Timer2Timer(&main);
    EXPECT_TRUE(main.Timer2.Enabled());

    main.CheckBox6.SetChecked(true);
    main.Timer2Timer(&main);
    EXPECT_FALSE(main.Timer2.Enabled());
    EXPECT_TRUE(browser->requests.empty());
}

// Nine thermometers, so that positions up to 08 exist.
class MapLinks : public Viewer {
protected:
    MapLinks() {
        std::string tpl = "[Main]\r\n";
        for (int n = 1; n <= 9; ++n)
            tpl += std::to_string(n) + "N=T" + std::to_string(n) + "\r\n" + std::to_string(n) +
                   "C=/online/t" + std::to_string(n) + ".php\r\n";
        writeCp1250(monitor.files, kTplPath, tpl);
        main.ComboBox1.ClearItems();
        for (int n = 1; n <= 9; ++n) main.ComboBox1.AddItem("T" + std::to_string(n));
        main.Edit6.SetText("30");
        main.server.SetText(kServer);
        main.Mapazorbit1Click(&main);
        browser->requests.clear();
    }
    static constexpr char kServer[] = "http://zorbit.example.org/xyz/";  // 30 characters
    static constexpr char kMap[] = "http://zorbit.example.org/xyz/soft/zorbit/mapazorbitu.html";
};

TEST_F(MapLinks, ALinkOfTheRightLengthChoosesTheThermometerAndReopensTheMap) {
    const struct {
        std::string address;
        int chosen;  // -1: the list as it was
        bool stillShown;
        std::vector<std::string> navigated;  // after the link itself
    } cases[] = {
        {std::string(kServer) + "mapa.php?zorb=07", 7, true, {kMap}},  // 46 characters
        {std::string(kServer) + "mapa.php?zorb=0x", -1, false, {}},
        {std::string(kServer) + "mapa.php?zor=07", -1, true, {}},    // 45
        {std::string(kServer) + "mapa.php?zorbi=07", -1, true, {}},  // 47
    };
    for (const auto& test : cases) {
        main.mapPageShown = true;
        main.ComboBox1.SetItemIndex(0);
        browser->requests.clear();

        main.CppWebBrowser1.platformBeforeNavigate(test.address);

        EXPECT_EQ(main.ComboBox1.ItemIndex(), test.chosen < 0 ? 0 : test.chosen) << test.address;
        EXPECT_EQ(main.mapPageShown, test.stillShown) << test.address;
        EXPECT_EQ(navigations(*browser), test.navigated) << test.address;
        if (test.chosen >= 0) {
            EXPECT_EQ(monitor.shell.parameters.back(), std::string(kServer) + "/online/t8.php");
        }
    }
}

TEST_F(MapLinks, WithoutTheMapShownLinksAreOnlyNavigations) {
    main.mapPageShown = false;
    main.CppWebBrowser1.platformBeforeNavigate(std::string(kServer) + "mapa.php?zorb=07");
    EXPECT_EQ(main.ComboBox1.ItemIndex(), -1);
    EXPECT_EQ(main.lastNavigatedUrl, std::string(kServer) + "mapa.php?zorb=07");
    EXPECT_TRUE(browser->requests.empty());
}

TEST_F(Viewer, InLocalModeAMissingPageOpensTheMapAndAMissingMapOnlyItself) {
    main.server.SetText("file://C:/Zorbit2/Data/");
    monitor.files.writeFile("C:\\Zorbit2\\Data\\pocasi.html", "<html></html>");

    main.CppWebBrowser1.platformBeforeNavigate("file:///C:/Zorbit2/Data/pocasi.html");
    main.CppWebBrowser1.platformBeforeNavigate("file:///C:/Zorbit2/Data/pocasi.html#dnes");
    EXPECT_TRUE(browser->requests.empty());

    main.CppWebBrowser1.platformBeforeNavigate("file:///C:/Zorbit2/Data/chybi.html");

    // The map is missing too: it is opened once, and its own navigation opens nothing more.
    EXPECT_EQ(navigations(*browser),
              std::vector<std::string>{"file://C:/Zorbit2/Data/soft/zorbit/mapazorbitu.html"});
    EXPECT_TRUE(main.mapPageShown);
}

}  // namespace
}  // namespace monitor
