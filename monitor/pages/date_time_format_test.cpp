/*
 * Checks formatDateTime against a few fixed local date-times, mostly with the Czech settings. The
 * tests cover field widths, day and month names, expansion of the settings formats,
 * case-insensitive letters, quoting and copying, separators, the minutes-after-hour rule, half-day
 * specifiers and the limit on self-naming formats. Each case table is run by expectFormats, which
 * names the failing pattern.
 */
#include "monitor/pages/date_time_format.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace monitor::pages {
namespace {

using sys::localDateTime;

const sys::LocalDateTime kEvening = localDateTime(2026, 12, 16, 18, 5, 7, 9);  // Wednesday
const sys::LocalDateTime kMorning = localDateTime(2005, 3, 1, 9, 4, 3, 250);   // Tuesday
const sys::LocalDateTime kNoon = localDateTime(2026, 7, 4, 12, 30);            // Saturday
const sys::LocalDateTime kMidnight = localDateTime(2027, 1, 3);                // Sunday
// One millisecond past midnight, so "c" still appends the time.
const sys::LocalDateTime kAfterMidnight = localDateTime(2027, 1, 3, 0, 0, 0, 1);
// A three-digit year with hour 0: it shows four-digit zero padding and hour 0 in 24-hour form.
const sys::LocalDateTime kEarlyYear = localDateTime(987, 6, 7, 0, 15);

using Case = std::tuple<const char*, sys::LocalDateTime, const char*>;

// EXPECT_EQ keeps going after a failure, so every case in a table is reported, each with its
// pattern.
void expectFormats(const std::vector<Case>& cases, const FormatSettings& settings) {
    for (const auto& [pattern, when, expected] : cases)
        EXPECT_EQ(formatDateTime(pattern, when, settings), expected) << "pattern: " << pattern;
}

TEST(FormatDateTime, WritesEachFieldInItsWidths) {
    expectFormats(
        {
            {"d", kMorning, "1"},        {"dd", kMorning, "01"},
            {"d", kEvening, "16"},       {"m", kMorning, "3"},
            {"mm", kMorning, "03"},      {"mm", kEvening, "12"},
            {"yy", kMorning, "05"},      {"y", kEvening, "26"},
            {"yyyy", kMorning, "2005"},  {"yyy", kEvening, "2026"},
            {"yyyyy", kEvening, "2026"}, {"yyyy", kEarlyYear, "0987"},
            {"yy", kEarlyYear, "87"},    {"h", kMorning, "9"},
            {"hh", kMorning, "09"},      {"hhh", kMorning, "09"},
            {"h", kEarlyYear, "0"},      {"n", kMorning, "4"},
            {"nn", kMorning, "04"},      {"nnn", kMorning, "04"},
            {"s", kMorning, "3"},        {"ss", kMorning, "03"},
            {"z", kEvening, "9"},        {"zz", kEvening, "9"},
            {"zzz", kEvening, "009"},    {"zzzz", kEvening, "009"},
            {"z", kMorning, "250"},      {"yyyymmddhhnnsszzz", kEvening, "20261216180507009"},
        },
        czechFormatSettings());
}

TEST(FormatDateTime, NamesDaysAndMonthsInCzech) {
    expectFormats(
        {
            {"ddd", kEvening, "st"},
            {"dddd", kEvening, "středa"},
            {"ddd", kMorning, "út"},
            {"mmm", kMorning, "bře"},
            {"mmmm", kMorning, "březen"},
            {"mmmmm", kEvening, "prosinec"},
            {"dddd d. mmmm yyyy", kMidnight, "neděle 3. leden 2027"},
            {"ddd d.mmm.", kNoon, "so 4.čvc."},
        },
        czechFormatSettings());

    const char* const weekNames[] = {"po pondělí", "út úterý",  "st středa", "čt čtvrtek",
                                     "pá pátek",   "so sobota", "ne neděle"};
    // 14 to 20 December 2026 run from Monday to Sunday, given that the 16th is a Wednesday. That
    // walks every weekday index through both name arrays.
    for (int day = 14; day <= 20; ++day)
        EXPECT_EQ(formatDateTime("ddd dddd", localDateTime(2026, 12, day), czechFormatSettings()),
                  weekNames[day - 14]);
}

TEST(FormatDateTime, ExpandsTheSettingsFormats) {
    expectFormats(
        {
            {"ddddd", kEvening, "16.12.2026"},
            {"dddddd", kEvening, "16. prosinec 2026"},
            {"ddddddd", kMorning, "1. březen 2005"},
            {"t", kEvening, "18:05"},
            {"tt", kMorning, "9:04:03"},
            {"ttt", kMorning, "9:04:03"},
            {"c", kEvening, "16.12.2026 18:05:07"},
            {"c", kMidnight, "3.1.2027"},
            {"c", kAfterMidnight, "3.1.2027 0:00:00"},
            {"", kEvening, "16.12.2026 18:05:07"},
            {"C", kMidnight, "3.1.2027"},
        },
        czechFormatSettings());
}

TEST(FormatDateTime, IgnoresTheCaseOfFieldLetters) {
    expectFormats(
        {
            {"YYYY-MM-DD HH:NN:SS", kEvening, "2026-12-16 18:05:07"},
            {"Dd.mM.yY", kEvening, "16.12.26"},
            {"DDDD MMMM", kEvening, "středa prosinec"},
            {"ZZZ T", kEvening, "009 18:05"},
        },
        czechFormatSettings());
}

TEST(FormatDateTime, CopiesQuotedTextAndOtherCharacters) {
    expectFormats(
        {
            {"'dd'dd", kEvening, "dd16"},
            {"\"hh:mm\" hh", kEvening, "hh:mm 18"},
            {"'it''s'", kEvening, "its"},
            {"\"a'b\"'c\"d'", kEvening, "a'bc\"d"},
            {"yyyy 'unclosed dd", kEvening, "2026 unclosed dd"},
            {"u", kEvening, "u"},
            {"x-u_ž ?!", kEvening, "x-u_ž ?!"},
            {"yyyy/mm/dd hh:nn", kEvening, "2026.12.16 18:05"},
        },
        czechFormatSettings());
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    FormatSettings settings = czechFormatSettings();
    settings.dateSeparator = "-";
    settings.timeSeparator = "h";
    expectFormats({{"yyyy/mm/dd hh:nn", kEvening, "2026-12-16 18h05"}, {"'/:'", kEvening, "/:"}},
                  settings);
}

// "mm hh" stays a month because no hour comes before it. In "h nn m" the minutes field in between
// clears the hour link, so the final "m" is the month.
TEST(FormatDateTime, MonthLettersRightAfterTheHourAreMinutes) {
    expectFormats(
        {
            {"hh:mm", kEvening, "18:05"},
            {"h:m", kEvening, "18:5"},
            {"hm", kEvening, "185"},
            {"h m", kEvening, "18 5"},
            {"hh  mm", kEvening, "18  05"},
            {"h'x'mm", kEvening, "18x05"},
            {"hxm", kEvening, "18x5"},
            {"hmmm", kEvening, "1805"},
            {"h:mm:ss", kMorning, "9:04:03"},
            {"mm hh", kEvening, "12 18"},
            {"h d m", kEvening, "18 16 12"},
            {"h nn m", kEvening, "18 05 12"},
            {"h m m", kEvening, "18 5 12"},
            {"h am/pm m", kEvening, "6 pm 12"},
            {"h t m", kEvening, "18 18:05 12"},
        },
        czechFormatSettings());
}

// Only an hour that is followed by a specifier turns 12-hour. In "am/pm h" the specifier comes
// first, so the hour stays at 18.
TEST(FormatDateTime, HalfDaySpecifiersPutThePrecedingHourOnTheTwelveHourClock) {
    expectFormats(
        {
            {"h am/pm", kEvening, "6 pm"},
            {"h am/pm", kMorning, "9 am"},
            {"hh AM/PM", kMorning, "09 AM"},
            {"h Am/pM", kEvening, "6 pM"},
            {"h aM/Pm", kMorning, "9 aM"},
            {"h a/p", kNoon, "12 p"},
            {"hh A/P", kMidnight, "12 A"},
            {"h A/p", kEvening, "6 p"},
            {"h ampm", kEvening, "6 odp."},
            {"h AMPM", kMorning, "9 dop."},
            {"h:nn am/pm", kAfterMidnight, "12:00 am"},
            {"h n am/pm", kEvening, "6 5 pm"},
            {"h a am/pm", kEvening, "6 a pm"},
            {"h:nn am/pm h", kEvening, "6:05 pm 18"},
            {"hh:nn h am/pm", kEvening, "18:05 6 pm"},
            {"am/pm h", kEvening, "pm 18"},
            {"h \"am/pm\"", kEvening, "18 am/pm"},
            {"h ampm h a/p", kEvening, "6 odp. 6 p"},
            {"a", kEvening, "a"},
            {"hh:nn a", kEvening, "18:05 a"},
            {"ampm am/pm a/p", kNoon, "odp. pm p"},
        },
        czechFormatSettings());
}

// "t" expands "h tt" at level 1, which writes 18 and a blank and then expands "n t" at level 2.
// That writes 5 and a blank, and its own "t" would be level 3 and writes nothing, giving "18 5 ".
TEST(FormatDateTime, AFormatThatNamesItselfEnds) {
    FormatSettings settings = czechFormatSettings();
    settings.shortDateFormat = "d/ddddd";
    settings.shortTimeFormat = "h tt";
    settings.longTimeFormat = "n t";
    EXPECT_EQ(formatDateTime("ddddd", kEvening, settings), "16.16.");
    EXPECT_EQ(formatDateTime("t", kEvening, settings), "18 5 ");
}

}  // namespace
}  // namespace monitor::pages
