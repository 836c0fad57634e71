/*
 * expect() records each awaited file with its write time before download. look() marks files
 * arrived per pass over the Data listing, and report() splits names into arrived and missing.
 */
#include "monitor/definitions/definitions_wait.h"

#include <algorithm>

#include "monitor/definitions/files_report.h"

namespace monitor::definitions {

void DefinitionsWait::expect(const std::string& name, WriteTime writtenBefore) {
    // Any expectation, new or repeated, restarts the pass count.
    passes_ = 0;
    auto known = std::find_if(files_.begin(), files_.end(),
                              [&name](const Awaited& file) { return file.name == name; });
    if (known == files_.end()) {
        files_.push_back({name, writtenBefore});
    } else {
        *known = {name, writtenBefore};
    }
}

void DefinitionsWait::look(const std::vector<sys::ListedFile>& listing) {
    ++passes_;
    for (Awaited& file : files_) {
        for (const sys::ListedFile& listed : listing) {
            // A file absent before (empty WriteTime) counts as arrived once listed at all, since
            // any time differs from none.
            if (listed.name == file.name &&
                WriteTime(listed.lastWriteUnixSeconds) != file.writtenBefore)
                file.arrived = true;
        }
    }
}

// With nothing expected this is true, while anyArrived is false.
bool DefinitionsWait::allArrived() const {
    return std::all_of(files_.begin(), files_.end(),
                       [](const Awaited& file) { return file.arrived; });
}

bool DefinitionsWait::anyArrived() const {
    return std::any_of(files_.begin(), files_.end(),
                       [](const Awaited& file) { return file.arrived; });
}

std::string DefinitionsWait::report() const {
    std::string arrived, missing;
    for (const Awaited& file : files_) (file.arrived ? arrived : missing) += "\n" + file.name;
    return filesReport("Následující soubory byly zaktualizovány:", arrived,
                       "Následující soubory se nepodařilo stáhnout:", missing);
}

}  // namespace monitor::definitions
