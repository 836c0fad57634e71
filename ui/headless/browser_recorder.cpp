/*
 * Records the browser pane's requests in tests, and prints a request in failure messages. attachTo
 * makes the recorder and hands it to the browser as its peer. On each Navigation change it copies
 * the browser's last request. When reportsNavigations is set, it calls the browser's
 * before-navigation handler within that same report.
 */
#include "ui/headless/browser_recorder.h"

#include <memory>
#include <utility>

namespace ui {

void PrintTo(const TBrowserRequest& request, std::ostream* out) {
    switch (request.kind) {
        case TBrowserRequest::Kind::Navigate:
            *out << "navigate " << request.url;
            return;
        case TBrowserRequest::Kind::Refresh:
            *out << "refresh " << request.level;
            return;
        case TBrowserRequest::Kind::None:
            break;
    }
    *out << "none";
}

namespace headless {

BrowserRecorder& BrowserRecorder::attachTo(TCppWebBrowser& browser) {
    // The constructor is private, so plain new is used inside the class's own factory.
    std::unique_ptr<BrowserRecorder> recorder(new BrowserRecorder(browser));
    BrowserRecorder& attached = *recorder;
    browser.setPeer(std::move(recorder));
    return attached;
}

void BrowserRecorder::changed(Property property) {
    if (property != Property::Navigation) return;
    const TBrowserRequest request = browser_.LastRequest();
    requests.push_back(request);
    if (reportsNavigations && request.kind == TBrowserRequest::Kind::Navigate)
        browser_.platformBeforeNavigate(request.url);
}

}  // namespace headless
}  // namespace ui
