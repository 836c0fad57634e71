// The system's web-browser control, in place in a window of ours: it goes where it is told,
// reloads, follows the window's size, and reports each navigation before it happens.
#pragma once

#include <windows.h>
// After windows.h, which they need.
#include <exdisp.h>
#include <ole2.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/win32/browser_events.h"
#include "ui/win32/browser_site.h"
#include "ui/win32/com_ptr.h"

namespace ui::win32 {

class BrowserControl {
public:
    // Null when the system has no such control or it does not come alive in the window.
    static std::unique_ptr<BrowserControl> create(HWND host,
                                                  BeforeNavigateHandler onBeforeNavigate);
    ~BrowserControl();
    BrowserControl(const BrowserControl&) = delete;
    BrowserControl& operator=(const BrowserControl&) = delete;

    void navigate(const std::string& url);
    // Level 3 fetches everything anew from the server, 0 reloads as usual.
    void refresh(int level);
    // After the host window has changed its size.
    void fitToHost();

private:
    explicit BrowserControl(HWND host) : host_(host) {}
    bool embed(BeforeNavigateHandler onBeforeNavigate);

    // First in, last out: OLE outlives every object below.
    OleSession ole_;
    HWND host_;
    ComPtr<BrowserSite> site_;
    ComPtr<IOleObject> object_;
    ComPtr<IWebBrowser2> browser_;
    std::optional<EventConnection> events_;
};

}  // namespace ui::win32
