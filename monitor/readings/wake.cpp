// After the computer wakes: the readings and the page are as old as the sleep was long, and a
// request that waited across the sleep will not be answered. The network comes back first;
// then one readings request and one page refresh. The sleep is not counted against the
// servers, so it switches none and does not end in the offline mode.
#include "monitor/Unit1.h"

namespace monitor {
namespace {

// Beyond this the request is made anyway: its own time-out then tells whether the servers
// answer.
constexpr int kLongestNetworkWait = 60;

}  // namespace

void TMain::ApplicationEvents1Resume(ui::TObject*) {
    readingsCycle.waitSeconds = 0;
    // The tick asks the network from now on, so the window is never held up waiting.
    networkWaitSeconds = 0;
}

void TMain::refreshAfterWake() {
    if (!services_.network.connected() && ++*networkWaitSeconds < kLongestNetworkWait) return;
    networkWaitSeconds.reset();
    readingsCycle.waitSeconds = 0;
    SpeedButton1Click(this);
    // The page only when it is being refreshed at all: not minimised, offline or replaced.
    if (Timer2.Enabled()) Timer2Timer(this);
}

}  // namespace monitor
