#include "ui/web_browser.h"

#include <utility>

namespace ui {

void TCppWebBrowser::Navigate(const std::string& url) {
    request({TBrowserRequest::Kind::Navigate, url, 0});
}

void TCppWebBrowser::Refresh2(int level) { request({TBrowserRequest::Kind::Refresh, {}, level}); }

void TCppWebBrowser::request(TBrowserRequest request) {
    // Each call is a request of its own, even when it repeats the one before.
    lastRequest_ = std::move(request);
    changed(Property::Navigation);
}

void TCppWebBrowser::platformBeforeNavigate(const std::string& url) {
    fire(OnBeforeNavigate2, this, url);
}

}  // namespace ui
