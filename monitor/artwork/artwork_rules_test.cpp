#include "monitor/artwork/artwork_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>

namespace monitor::artwork {
namespace {

constexpr int kLowest = std::numeric_limits<int>::min();
constexpr int kHighest = std::numeric_limits<int>::max();
constexpr Rgb kWhite{255, 255, 255};
constexpr int kPictures = 9;

double linearChannel(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double luminance(Rgb colour) {
    return 0.2126 * linearChannel(colour.red) + 0.7152 * linearChannel(colour.green) +
           0.0722 * linearChannel(colour.blue);
}

// The contrast ratio of two colours as WCAG defines it, 1 (none) to 21: what the icons'
// colours are held to, computed here only, since the program needs no more than the result.
double contrastRatio(Rgb first, Rgb second) {
    const double a = luminance(first) + 0.05;
    const double b = luminance(second) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

// The hue in degrees, reds past magenta counted below zero.
double hue(Rgb colour) {
    const int high = std::max({colour.red, colour.green, colour.blue});
    const int low = std::min({colour.red, colour.green, colour.blue});
    if (high == low) return 0;
    const double chroma = high - low;
    double angle = 0;
    if (high == colour.red)
        angle = 60 * ((colour.green - colour.blue) / chroma);
    else if (high == colour.green)
        angle = 60 * ((colour.blue - colour.red) / chroma + 2);
    else
        angle = 60 * ((colour.red - colour.green) / chroma + 4);
    if (angle < 0) angle += 360;
    return angle > 300 ? angle - 360 : angle;
}

TEST(MonitorArtworkRules, ThermometerPictureRisesEveryFiveDegrees) {
    const std::tuple<int, int> cases[] = {
        {25, 8},  {24, 7},  {20, 7},  {19, 6},  {15, 6},       {14, 5},      {10, 5},
        {9, 4},   {5, 4},   {4, 3},   {0, 3},   {-1, 2},       {-5, 2},      {-6, 1},
        {-10, 1}, {-11, 0}, {-30, 0}, {500, 8}, {kHighest, 8}, {kLowest, 0},
    };
    for (const auto& [temperature, picture] : cases)
        EXPECT_EQ(thermometerPicture(temperature), picture) << temperature;
}

TEST(MonitorArtworkRules, TrayIconByTemperature) {
    using enum TrayIconList;
    const std::tuple<int, TrayIconChoice> cases[] = {
        {0, {FromZero, 0}},     {1, {FromZero, 1}},         {41, {FromZero, 41}},
        {42, {FromZero, -1}},   {kHighest, {FromZero, -1}}, {-1, {BelowZero, 1}},
        {-31, {BelowZero, 31}}, {-32, {BelowZero, -1}},     {kLowest, {BelowZero, -1}},
    };
    for (const auto& [temperature, choice] : cases)
        EXPECT_EQ(trayIconFor(temperature, 42, 32), choice) << temperature;
}

TEST(MonitorArtworkRules, TrayHintHasThreeLines) {
    EXPECT_EQ(trayHint("Praha", "-12°C", "Jasno", "270° (5m/s)"),
              "Zorbit Praha (-12°C)\nJasno\nVítr 270° (5m/s)");
    EXPECT_EQ(trayHint("", "", "", ""), "Zorbit  ()\n\nVítr ");
}

TEST(MonitorArtworkRules, TrayIconTextsAreTheDegreesOfTheirList) {
    // The below-zero list's first icon is unused: it shows 0.
    const std::tuple<bool, int, const char*> cases[] = {
        {false, 0, "0"},   {false, 7, "7"},   {false, 41, "41"}, {true, 1, "-1"},
        {true, 12, "-12"}, {true, 31, "-31"}, {true, 0, "0"},
    };
    for (const auto& [belowZero, index, text] : cases) {
        EXPECT_EQ(trayIconText(belowZero, index), text) << belowZero << " " << index;
        EXPECT_EQ(std::to_string(trayIconDegrees(belowZero, index)), text);
    }
}

TEST(MonitorArtworkRules, TheIconsTheReadingsChooseShowTheTemperature) {
    for (int degrees = -31; degrees <= 41; ++degrees) {
        const TrayIconChoice choice = trayIconFor(degrees, 42, 32);
        const bool belowZero = choice.list == TrayIconList::BelowZero;
        EXPECT_EQ(trayIconText(belowZero, choice.index), std::to_string(degrees));
    }
}

TEST(MonitorArtworkRules, WhiteDigitsStandOutOnEveryColour) {
    for (int degrees = -60; degrees <= 60; ++degrees)
        EXPECT_GE(contrastRatio(temperatureColour(degrees), kWhite), 4.5) << degrees;
    EXPECT_GE(contrastRatio(kStaleColour, kWhite), 4.5);
}

TEST(MonitorArtworkRules, ColoursRunFromBlueToRed) {
    const Rgb coldest = temperatureColour(-31);
    const Rgb freezing = temperatureColour(-1);
    const Rgb warmest = temperatureColour(41);
    EXPECT_GT(coldest.blue, coldest.red + 60);
    EXPECT_GT(freezing.blue, freezing.red + 60);
    EXPECT_GT(warmest.red, warmest.blue + 60);
    EXPECT_GT(warmest.red, warmest.green + 60);
    // The hue turns one way only: blue, teal, green, orange, red.
    double previous = 360;
    for (int degrees = -31; degrees <= 41; ++degrees) {
        const double current = hue(temperatureColour(degrees));
        EXPECT_LE(current, previous + 1) << degrees;
        previous = current;
    }
    // Every icon a colour of its own.
    std::set<std::tuple<int, int, int>> colours;
    for (int degrees = -30; degrees <= 41; ++degrees) {
        const Rgb colour = temperatureColour(degrees);
        colours.insert({colour.red, colour.green, colour.blue});
    }
    EXPECT_EQ(colours.size(), 72u);
    // Beyond the lists the colours stay at their ends.
    EXPECT_EQ(temperatureColour(-100), temperatureColour(-30));
    EXPECT_EQ(temperatureColour(100), temperatureColour(41));
}

TEST(MonitorArtworkRules, ContrastRatiosFollowWcag) {
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kWhite), 1.0);
    EXPECT_NEAR(contrastRatio({0, 0, 0}, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(kWhite, {118, 118, 118}), 4.54, 0.01);
}

TEST(MonitorArtworkRules, TheMercuryStandsHigherInEveryWarmerPicture) {
    for (const Box area : {Box{0, 0, 33, 81}, Box{10, 20, 44, 101}, Box{0, 0, 68, 162}}) {
        int previous = area.bottom;
        for (int index = 0; index < kPictures; ++index) {
            const ThermometerLayout layout = thermometerLayout(area, index, kPictures);
            EXPECT_LT(layout.column.top, previous) << index;
            previous = layout.column.top;
            // In the tube, reaching into the bulb.
            EXPECT_GT(layout.column.top, layout.tube.top);
            EXPECT_GT(layout.column.left, layout.tube.left);
            EXPECT_LT(layout.column.right, layout.tube.right);
            EXPECT_GT(layout.column.bottom, layout.bulb.top);
        }
    }
}

TEST(MonitorArtworkRules, EachPictureHasAMarkAndTheMercuryReachesItsOwn) {
    const Box area{0, 0, 66, 162};
    for (int index = 0; index < kPictures; ++index) {
        const ThermometerLayout layout = thermometerLayout(area, index, kPictures);
        ASSERT_EQ(layout.marks.size(), static_cast<std::size_t>(kPictures));
        const Box& mark = layout.marks[static_cast<std::size_t>(kPictures - 1 - index)];
        EXPECT_GE(layout.column.top, mark.top) << index;
        EXPECT_LT(layout.column.top, mark.bottom) << index;
        EXPECT_GE(mark.left, layout.tube.right);
    }
}

TEST(MonitorArtworkRules, TheMarkOfZeroDegreesIsLonger) {
    const ThermometerLayout layout = thermometerLayout({0, 0, 33, 81}, 0, kPictures);
    const auto markOf = [&](int picture) {
        return layout.marks[static_cast<std::size_t>(kPictures - 1 - picture)];
    };
    const int zero = thermometerPicture(0);
    const int other = zero == 0 ? 1 : 0;
    for (int picture = 0; picture < kPictures; ++picture) {
        if (picture == zero) continue;
        EXPECT_LT(markOf(picture).width(), markOf(zero).width()) << picture;
        EXPECT_EQ(markOf(picture).width(), markOf(other).width()) << picture;
    }
}

TEST(MonitorArtworkRules, TheDesignKeepsItsProportionsCentredInTheArea) {
    const std::tuple<Box, Box, int> cases[] = {
        {{0, 0, 33, 81}, {0, 0, 33, 81}, 1},
        {{0, 0, 34, 81}, {0, 0, 33, 81}, 1},     // the image control is a pixel wider
        {{5, 7, 73, 169}, {6, 7, 72, 169}, 2},   // 200 %
        {{0, 0, 100, 81}, {33, 0, 66, 81}, 1},   // too wide: centred across
        {{0, 0, 33, 200}, {0, 59, 33, 140}, 1},  // too tall: centred down
        {{0, 0, 50, 122}, {0, 0, 50, 122}, 2},   // 150 %
    };
    for (const auto& [area, picture, line] : cases) {
        const ThermometerLayout layout = thermometerLayout(area, 4, kPictures);
        EXPECT_EQ(layout.picture, picture) << area.left << "," << area.top << " " << area.width();
        EXPECT_EQ(layout.line, line);
        for (const Box& part : {layout.tube, layout.bulb, layout.column, layout.pool}) {
            EXPECT_GE(part.left, picture.left);
            EXPECT_GE(part.top, picture.top);
            EXPECT_LE(part.right, picture.right);
            EXPECT_LE(part.bottom, picture.bottom);
        }
        for (const Box& mark : layout.marks) EXPECT_LE(mark.right, picture.right);
    }
}

}  // namespace
}  // namespace monitor::artwork
