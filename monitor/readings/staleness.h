// When the readings shown are too old to be taken for the weather outside, so that the tray
// icon and the thermometer can say so at a glance.
#pragma once

#include <cstdint>
#include <optional>

namespace monitor::readings {

// Readings that three refreshes could have replaced; with the refresh off (no interval, or
// 0), readings older than three hours; and any readings while offline, as none come then.
// Before the first readings there is nothing to call stale, but offline.
bool readingsStale(std::optional<std::int64_t> ageSeconds, std::optional<int> refreshMinutes,
                   bool offline);

}  // namespace monitor::readings
