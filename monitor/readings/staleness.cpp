/*
 * Tells whether readings are stale: older than three refresh intervals, or three hours with no
 * refresh, and always while offline.
 */
#include "monitor/readings/staleness.h"

namespace monitor::readings {
namespace {

constexpr int kRefreshesMissed = 3;
constexpr std::int64_t kStaleWithoutRefresh = 3 * 60 * 60;

}  // namespace

bool readingsStale(std::optional<std::int64_t> ageSeconds, std::optional<int> refreshMinutes,
                   bool offline) {
    if (offline) return true;
    if (!ageSeconds) return false;
    const bool refreshOn = refreshMinutes && *refreshMinutes > 0;
    // A 30-minute interval gives 3 * 30 * 60 = 5400 seconds, computed in 64 bits.
    const std::int64_t limit =
        refreshOn ? std::int64_t{kRefreshesMissed} * *refreshMinutes * 60 : kStaleWithoutRefresh;
    return *ageSeconds > limit;
}

}  // namespace monitor::readings
