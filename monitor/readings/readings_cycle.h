// Where the readings cycle stands between one tick and the next: whether a request waits
// for its answer, how long it has waited, how many servers were tried since the last answer,
// and the limits the settings panel last gave as numbers.
#pragma once

namespace monitor::readings {

struct ReadingsCycle {
    bool updatePending = false;
    int waitSeconds = 0;
    int switchCount = 0;
    int timeoutSeconds = 30;
    int switchLimit = 5;

    // Any delivery ends the waiting, a version record as well as readings.
    void answered() {
        updatePending = false;
        waitSeconds = 0;
        switchCount = 0;
    }
};

}  // namespace monitor::readings
