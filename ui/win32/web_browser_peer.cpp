#include "ui/win32/web_browser_peer.h"

#include "ui/win32/guarded.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {

WebBrowserPeer::WebBrowserPeer(TCppWebBrowser& browser) : ControlPeer(browser), browser_(browser) {
    createChild(windowClass(L"ZorbitBrowser", procedure), WS_CLIPCHILDREN);
}

void WebBrowserPeer::apply(Property property) {
    ControlPeer::apply(property);
    if (property == Property::Navigation) carryOut(browser_.LastRequest());
}

// The control and its libraries are most of the program's memory, and a monitor kept offline
// or in the tray may never show a page, so the control comes with the first page. One failure
// is final: the system will not have the control a moment later either.
BrowserControl* WebBrowserPeer::controlForPages() {
    if (!controlTried_) {
        controlTried_ = true;
        control_ = BrowserControl::create(
            handle(), [this](const std::string& url) { browser_.platformBeforeNavigate(url); });
    }
    return control_.get();
}

void WebBrowserPeer::carryOut(const TBrowserRequest& request) {
    switch (request.kind) {
        case TBrowserRequest::Kind::Navigate:
            if (auto* control = controlForPages()) control->navigate(request.url);
            break;
        case TBrowserRequest::Kind::Refresh:
            // Before the first page there is nothing to load again.
            if (control_) control_->refresh(request.level);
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
