// The system's web-browser control in a pane: told where to go or to reload, it reports
// every navigation, whoever starts it (a call or a link in the page), before it happens.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace ui {

using TBeforeNavigateEvent = std::function<void(TObject* Sender, const std::string& URL)>;

struct TBrowserRequest {
    enum class Kind { None, Navigate, Refresh };
    Kind kind = Kind::None;
    std::string url;  // Navigate: the address, UTF-8
    int level = 0;    // Refresh: 3 fetches everything anew from the server, 0 reloads as usual
    bool operator==(const TBrowserRequest&) const = default;
};

class TCppWebBrowser : public TControl {
public:
    using TControl::TControl;

    // The control's other arguments (flags, target frame, post data, headers) are not given.
    void Navigate(const std::string& url);
    void Refresh2(int level);
    // The latest request, which the peer carries out when told of it.
    const TBrowserRequest& LastRequest() const { return lastRequest_; }

    // Never cancels: every navigation proceeds.
    TBeforeNavigateEvent OnBeforeNavigate2;
    // The control reports a navigation about to happen.
    void platformBeforeNavigate(const std::string& url);

private:
    void request(TBrowserRequest request);

    TBrowserRequest lastRequest_;
};

}  // namespace ui
