#include "monitor/readings/readings_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <tuple>

namespace monitor::readings {
namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();

TEST(MonitorReadingsRules, RequestAddressJoinsOnlyServerRelativePaths) {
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

TEST(MonitorReadingsRules, ThermometerPictureRisesEveryFiveDegrees) {
    const std::tuple<int, int> cases[] = {
        {25, 8},  {24, 7},  {20, 7},  {19, 6},  {15, 6},       {14, 5},      {10, 5},
        {9, 4},   {5, 4},   {4, 3},   {0, 3},   {-1, 2},       {-5, 2},      {-6, 1},
        {-10, 1}, {-11, 0}, {-30, 0}, {500, 8}, {kHighest, 8}, {kLowest, 0},
    };
    for (const auto& [temperature, picture] : cases)
        EXPECT_EQ(thermometerPicture(temperature), picture) << temperature;
}

TEST(MonitorReadingsRules, TrayIconByTemperature) {
    using enum TrayIconList;
    const std::tuple<int, TrayIconChoice> cases[] = {
        {0, {FromZero, 0}},     {1, {FromZero, 1}},         {41, {FromZero, 41}},
        {42, {FromZero, -1}},   {kHighest, {FromZero, -1}}, {-1, {BelowZero, 1}},
        {-31, {BelowZero, 31}}, {-32, {BelowZero, -1}},     {kLowest, {BelowZero, -1}},
    };
    for (const auto& [temperature, choice] : cases)
        EXPECT_EQ(trayIconFor(temperature, 42, 32), choice) << temperature;
}

TEST(MonitorReadingsRules, WindWedgeIsCentredOnTheDirectionAsReceived) {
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

TEST(MonitorReadingsRules, TrayHintHasThreeLines) {
    EXPECT_EQ(trayHint("Praha", "-12°C", "Jasno", "270° (5m/s)"),
              "Zorbit Praha (-12°C)\nJasno\nVítr 270° (5m/s)");
    EXPECT_EQ(trayHint("", "", "", ""), "Zorbit  ()\n\nVítr ");
}

}  // namespace
}  // namespace monitor::readings
