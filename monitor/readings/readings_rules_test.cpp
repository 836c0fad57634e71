/*
 * Table-driven checks of requestAddress and windWedge. They cover which paths are joined to the
 * server, the error for an empty path, and where the wedge stops at the int limits and at
 * directions that are not decimal numbers.
 */
#include "monitor/readings/readings_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <tuple>

namespace monitor::readings {
namespace {

constexpr int kHighest = std::numeric_limits<int>::max();

TEST(MonitorReadingsRules, RequestAddressJoinsOnlyServerRelativePaths) {
    // The second row shows a server without a trailing slash gives a single one. The last row
    // shows an empty server leaves the path as it is.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://h/", "/x", "http://h//x"},
        {"http://h", "/x", "http://h/x"},
        {"http://h/", "http://jinde/x.txt", "http://jinde/x.txt"},
        {"http://h/", "x/", "x/"},
        {"", "/x", "/x"},
    };
    for (const auto& [server, path, expected] : cases)
        EXPECT_EQ(requestAddress(server, path), expected) << server << " + " << path;
}

TEST(MonitorReadingsRules, AnEmptySourcePathFormsNoAddress) {
    EXPECT_THROW(requestAddress("http://h/", ""), std::runtime_error);
}

TEST(MonitorReadingsRules, WindWedgeIsCentredOnTheDirectionAsReceived) {
    // "2147483639" is kHighest - 8, the largest direction accepted; one more would push the end
    // angle past int. "-2147483641" lies below the lowest int + 8. A leading "+" is accepted;
    // fractions, hex and letters are not.
    const std::tuple<const char*, std::optional<WindWedge>> cases[] = {
        {"270", WindWedge{262, 278}}, {"0", WindWedge{-8, 8}},
        {"+5", WindWedge{-3, 13}},    {"-90", WindWedge{-98, -82}},
        {"725", WindWedge{717, 733}}, {"2147483639", WindWedge{kHighest - 16, kHighest}},
        {"2147483640", std::nullopt}, {"-2147483641", std::nullopt},
        {"5.5", std::nullopt},        {"", std::nullopt},
        {"SZ", std::nullopt},         {"0x10", std::nullopt},
        {"0X5A", std::nullopt},
    };
    for (const auto& [direction, wedge] : cases)
        EXPECT_EQ(windWedge(direction), wedge) << direction;
}

}  // namespace
}  // namespace monitor::readings
