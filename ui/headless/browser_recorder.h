// The browser pane's control in tests: records every request the pane is told to carry out
// and, when asked, reports each navigation at once, from inside the Navigate call, as the
// system's control does with its first one.
#pragma once

#include <ostream>
#include <vector>

#include "ui/peer.h"
#include "ui/web_browser.h"

namespace ui {

// Requests read as "navigate <url>", "refresh <level>" in the messages of failed tests.
void PrintTo(const TBrowserRequest& request, std::ostream* out);

namespace headless {

class BrowserRecorder final : public Peer {
public:
    // Gives the browser a recorder as its peer, which the browser owns.
    static BrowserRecorder& attachTo(TCppWebBrowser& browser);

    void changed(Property property) override;

    // In the order they came, repeated ones included.
    std::vector<TBrowserRequest> requests;
    // Whether each Navigate reports its address through the before-navigation event.
    bool reportsNavigations = false;

private:
    explicit BrowserRecorder(TCppWebBrowser& browser) : browser_(browser) {}

    TCppWebBrowser& browser_;
};

}  // namespace headless
}  // namespace ui
