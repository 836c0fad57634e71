// The definition files one update waits for. The downloader gives no sign of finishing, so a
// file counts as arrived once the listing of Data shows it written since its download was
// started; a file that was merely recent before does not count.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sys/file_system.h"

namespace monitor::definitions {

// A file's last write as it stood before its download: nothing when there was no file.
using WriteTime = std::optional<std::int64_t>;

class DefinitionsWait {
public:
    // The update gives up after so many looks, half a second apart.
    static constexpr int kPasses = 50;
    static constexpr unsigned kPassMilliseconds = 500;

    // A download started for the file; asked again while waiting, the file is waited for
    // anew and the passes start over.
    void expect(const std::string& name, WriteTime writtenBefore);

    // One pass over the listing of Data (names compared with letter case significant).
    void look(const std::vector<sys::ListedFile>& listing);
    bool allArrived() const;
    bool anyArrived() const;
    bool passesUsedUp() const { return passes_ >= kPasses; }

    // What the user is told: the files that arrived, then those that did not.
    std::string report() const;

private:
    struct Awaited {
        std::string name;
        WriteTime writtenBefore;
        bool arrived = false;
    };
    std::vector<Awaited> files_;
    int passes_ = 0;
};

}  // namespace monitor::definitions
