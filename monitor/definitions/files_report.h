// What the user is told after an action on the definition files: the files it did, then those
// it could not do, each list under its heading and left out when empty.
#pragma once

#include <string>
#include <string_view>

namespace monitor::definitions {

// Each list is a run of lines, every one led by "\n".
inline std::string filesReport(std::string_view doneHeading, std::string_view done,
                               std::string_view failedHeading, std::string_view failed) {
    std::string text;
    if (!done.empty()) text.append(doneHeading).append(done);
    if (!failed.empty()) {
        if (!text.empty()) text += "\n\n";
        text.append(failedHeading).append(failed);
    }
    return text;
}

}  // namespace monitor::definitions
