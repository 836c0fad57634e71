/*
 * Checks the version order: numeric parts compared from the left, zeros for missing parts, and
 * unreadable versions on either side.
 */
#include "monitor/maintenance/update_rules.h"

#include <gtest/gtest.h>

namespace monitor::maintenance {
namespace {

// Equal versions and unreadable offered ones are never newer; an unreadable running version is
// below any readable offer.
TEST(UpdateRules, VersionsCompareAsNumbersPartByPart) {
    const struct {
        const char* offered;
        const char* running;
        bool newer;
    } cases[] = {
        {"1.0.2.0", "1.0.1.0", true},  {"1.0.10.0", "1.0.9.0", true}, {"1.0.1.0", "1.0.1.0", false},
        {"1.0.0.9", "1.0.1.0", false}, {"1.1", "1.1.0.0", false},     {"1.1.0.1", "1.1", true},
        {"1.0.x.0", "1.0.1.0", false}, {"", "1.0.1.0", false},        {"1..2", "1.0.1.0", false},
        {"1.0.2.0", "", true},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(isNewerVersion(test.offered, test.running), test.newer)
            << test.offered << " over " << test.running;
    }
}

}  // namespace
}  // namespace monitor::maintenance
