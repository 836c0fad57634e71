#include "ui/win32/web_browser_peer.h"

#include "ui/win32/guarded.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {

WebBrowserPeer::WebBrowserPeer(TCppWebBrowser& browser) : ControlPeer(browser), browser_(browser) {
    createChild(windowClass(L"ZorbitBrowser", procedure), WS_CLIPCHILDREN);
    control_ = BrowserControl::create(
        handle(), [this](const std::string& url) { browser_.platformBeforeNavigate(url); });
}

void WebBrowserPeer::apply(Property property) {
    ControlPeer::apply(property);
    if (property == Property::Navigation && control_) carryOut(browser_.LastRequest());
}

void WebBrowserPeer::carryOut(const TBrowserRequest& request) {
    switch (request.kind) {
        case TBrowserRequest::Kind::Navigate:
            control_->navigate(request.url);
            break;
        case TBrowserRequest::Kind::Refresh:
            control_->refresh(request.level);
            break;
        case TBrowserRequest::Kind::None:
            break;
    }
}

LRESULT CALLBACK WebBrowserPeer::procedure(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    return guarded(0, [&]() -> LRESULT {
        auto* self = dynamic_cast<WebBrowserPeer*>(of(window));
        if (self && message == WM_SIZE && self->control_) self->control_->fitToHost();
        // An empty page until the control paints over it, and for good when there is none.
        if (message == WM_ERASEBKGND) {
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_WINDOW));
            return 1;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace ui::win32
