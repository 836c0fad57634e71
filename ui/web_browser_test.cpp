// The browser pane as its handlers see it: every call is a request for the control, and the
// control's before-navigation reports may come from inside those calls.
#include "ui/web_browser.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/headless/browser_recorder.h"
#include "ui/headless/headless_backend.h"

namespace ui {
namespace {

using Kind = TBrowserRequest::Kind;

class Browser : public testing::Test {
protected:
    Browser() {
        pane.OnBeforeNavigate2 = [this](TObject* sender, const std::string& url) {
            EXPECT_EQ(sender, &pane);
            reported.push_back(url);
            if (onReport) onReport(url);
        };
    }

    headless::HeadlessBackend backend;
    TApplication application{backend};
    TForm form{application};
    TCppWebBrowser pane{&form};
    headless::BrowserRecorder& control = headless::BrowserRecorder::attachTo(pane);
    std::vector<std::string> reported;
    std::function<void(const std::string&)> onReport;
};

TEST_F(Browser, EveryCallIsARequestOfItsOwnEvenWhenItRepeatsTheOneBefore) {
    pane.Navigate("http://127.0.0.1/a");
    pane.Navigate("http://127.0.0.1/a");
    pane.Refresh2(3);
    pane.Refresh2(3);
    pane.Refresh2(0);
    pane.Navigate("");

    const std::vector<TBrowserRequest> expected = {
        {Kind::Navigate, "http://127.0.0.1/a", 0},
        {Kind::Navigate, "http://127.0.0.1/a", 0},
        {Kind::Refresh, "", 3},
        {Kind::Refresh, "", 3},
        {Kind::Refresh, "", 0},
        {Kind::Navigate, "", 0},
    };
    EXPECT_EQ(control.requests, expected);
    EXPECT_EQ(pane.LastRequest(), expected.back());
    // Only the control reports navigations, and this one was told not to.
    EXPECT_TRUE(reported.empty());
}

TEST_F(Browser, TheControlReportsANavigationBeforeNavigateReturnsAndNeverARefresh) {
    control.reportsNavigations = true;

    pane.Navigate("http://127.0.0.1/Data/mapa.htm");
    EXPECT_EQ(reported, std::vector<std::string>{"http://127.0.0.1/Data/mapa.htm"});

    pane.Refresh2(3);
    pane.Refresh2(0);
    EXPECT_EQ(reported.size(), 1u);
}

// As the monitor's map links do: the watcher navigates again from inside its own report.
TEST_F(Browser, AHandlerThatNavigatesAgainIsReEnteredBeforeItsOwnCallReturns) {
    control.reportsNavigations = true;
    onReport = [this](const std::string& url) {
        if (url == "link07") pane.Navigate("map");
        reported.push_back("end " + url);
    };

    pane.Navigate("link07");

    EXPECT_EQ(reported, (std::vector<std::string>{"link07", "map", "end map", "end link07"}));
    EXPECT_EQ(control.requests, (std::vector<TBrowserRequest>{{Kind::Navigate, "link07", 0},
                                                              {Kind::Navigate, "map", 0}}));
    EXPECT_EQ(pane.LastRequest().url, "map");
}

// The report comes from the platform: its handler's error is shown, and the control, which
// called in, never sees it.
TEST_F(Browser, AnErrorInTheReportsHandlerIsShownAndNavigateReturnsNormally) {
    control.reportsNavigations = true;
    onReport = [](const std::string&) { throw std::runtime_error("'xy' is not a valid integer"); };

    EXPECT_NO_THROW(pane.Navigate("http://127.0.0.1/Data/mapa.htm#xy"));

    ASSERT_EQ(backend.dialogs.shown().size(), 1u);
    EXPECT_EQ(backend.dialogs.shown()[0].kind, headless::ShownDialog::Kind::Exception);
    EXPECT_EQ(backend.dialogs.shown()[0].text, "'xy' is not a valid integer");
}

}  // namespace
}  // namespace ui
