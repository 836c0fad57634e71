// The browser pane: a window of its own in which the system's web-browser control lives once
// the pane is first told to show a page. Without that control the pane stays empty and its
// requests go nowhere; the program goes on.
#pragma once

#include <memory>

#include "ui/web_browser.h"
#include "ui/win32/browser_control.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class WebBrowserPeer final : public ControlPeer {
public:
    explicit WebBrowserPeer(TCppWebBrowser& browser);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void apply(Property property) override;
    void carryOut(const TBrowserRequest& request);
    BrowserControl* controlForPages();

    TCppWebBrowser& browser_;
    std::unique_ptr<BrowserControl> control_;
    bool controlTried_ = false;
};

}  // namespace ui::win32
