// A new program's download as the tick watches it, from the user's Yes until it is put in
// place or given up; the form holds one while a download runs and none otherwise.
#pragma once

#include <string>

namespace monitor::maintenance {

enum class UpdateDownloadKind { NewMonitor, NewDownloader };

struct SelfUpdateWatch {
    UpdateDownloadKind updateDownloadKind;
    long long updateExpectedSize;
    // The version its record announced, which its signed manifest must state.
    std::string updateAnnouncedVersion;
    // The size last seen and the ticks since it last changed.
    long long updateReachedSize = 0;
    int updateStillTicks = 0;
    // The ticks spent waiting for the old downloader to let go of its file.
    int downloaderSwapTicks = 0;
};

}  // namespace monitor::maintenance
