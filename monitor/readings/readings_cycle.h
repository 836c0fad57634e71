// Where the readings cycle stands between one tick and the next: whether a request waits
// for its answer, how long it has waited, how many servers were tried since the last answer,
// the limits the settings panel last gave as numbers, and what it last reported.
#pragma once

#include <string>

namespace monitor::readings {

struct ReadingsCycle {
    bool updatePending = false;
    int waitSeconds = 0;
    int switchCount = 0;
    int timeoutSeconds = 30;
    int switchLimit = 5;
    // The cycle's latest news for the status bar, shown again when nothing stands over it.
    std::string status;

    // Any delivery ends the waiting, a version record as well as readings.
    void answered() {
        updatePending = false;
        waitSeconds = 0;
        switchCount = 0;
    }
};

}  // namespace monitor::readings
