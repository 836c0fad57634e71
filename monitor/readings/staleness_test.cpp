#include "monitor/readings/staleness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace monitor::readings {
namespace {

struct StaleCase {
    std::optional<std::int64_t> ageSeconds;
    std::optional<int> refreshMinutes;
    bool offline;
    bool stale;
};

TEST(ReadingsStaleness, ThreeRefreshIntervalsOrThreeHoursWithoutRefreshOrOffline) {
    const StaleCase cases[] = {
        {0, 30, false, false},
        {90 * 60, 30, false, false},  // exactly three intervals
        {90 * 60 + 1, 30, false, true},
        {3 * 60, 1, false, false},
        {3 * 60 + 1, 1, false, true},
        {3 * 999 * 60 + 1, 999, false, true},
        // The refresh off: three hours, whatever else the field holds.
        {3 * 3600, 0, false, false},
        {3 * 3600 + 1, 0, false, true},
        {3 * 3600 + 1, std::nullopt, false, true},
        {3 * 3600, std::nullopt, false, false},
        // Offline, nothing new comes: stale at once, with or without readings.
        {0, 30, true, true},
        {std::nullopt, 30, true, true},
        // Nothing shown yet is nothing stale.
        {std::nullopt, 30, false, false},
        {std::nullopt, 0, false, false},
    };
    for (const StaleCase& c : cases)
        EXPECT_EQ(readingsStale(c.ageSeconds, c.refreshMinutes, c.offline), c.stale)
            << "age " << c.ageSeconds.value_or(-1) << ", interval " << c.refreshMinutes.value_or(-1)
            << ", offline " << c.offline;
}

}  // namespace
}  // namespace monitor::readings
