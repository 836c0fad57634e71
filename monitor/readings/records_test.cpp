/*
 * Checks the record parsers against raw delivered texts. The cases count separators to place
 * "NewVer" in and around the ninth field, show which reading fields are dropped, and show how the
 * version flags and the "0" or empty dates come out. Each row is one record and its expected
 * struct.
 */
#include "monitor/readings/records.h"

#include <gtest/gtest.h>

#include <tuple>

namespace monitor::readings {
namespace {

TEST(MonitorRecords, OnlyAnExactNinthFieldMakesAVersionRecord) {
    // "|||||||NewVer" puts the word in field 8 and "|||||||||NewVer" in field 10, so neither
    // counts. A lone "NewVer" is field 1.
    const std::tuple<const char*, bool> cases[] = {
        {"1|1.0.2.0|0|0||0|||NewVer", true},
        {"||||||||NewVer|", true},
        {"1|1.0.2.0|0|0||0|||newver", false},
        {"1|1.0.2.0|0|0||0|||NewVer ", false},
        {"|||||||NewVer", false},
        {"|||||||||NewVer", false},
        {"NewVer", false},
        {"Pocasi", false},
        {"", false},
    };
    for (const auto& [text, versionRecord] : cases)
        EXPECT_EQ(isVersionRecord(text), versionRecord) << text;
}

TEST(MonitorRecords, AReadingsRecordNamesItsFieldsAndSkipsTheUnusedOnes) {
    // In the second row, "x" and "y" in fields 4 and 7 and the eleventh field "navíc" leave no
    // trace in the record.
    const std::tuple<const char*, ReadingsRecord> cases[] = {
        {"7|270|5||Neznámá|-12||||",
         {.station = "7",
          .windDirection = "270",
          .windSpeed = "5",
          .cloudiness = "Neznámá",
          .temperature = "-12"}},
        {"Praha|90|3|x|Jasno|21|y|OK|Zítra déšť|http://stanice/|navíc",
         {.station = "Praha",
          .windDirection = "90",
          .windSpeed = "3",
          .cloudiness = "Jasno",
          .temperature = "21",
          .status = "OK",
          .forecast = "Zítra déšť",
          .stationLink = "http://stanice/"}},
        // A text without separators is all station; missing fields read as empty.
        {"bez oddělovačů", {.station = "bez oddělovačů"}},
        {"", {}},
    };
    for (const auto& [text, record] : cases) EXPECT_EQ(parseReadingsRecord(text), record) << text;
}

TEST(MonitorRecords, AVersionRecordCarriesTheServersVerdictAndOnlyRealDates) {
    // First row: field 1 "1" means the monitor is not up to date, field 6 "0" means the downloader
    // is, and "0" in fields 3 and 4 gives no dates. Second row: the size "abc" is kept as text,
    // and an empty field 4 gives no page date. Third row: field 3 "0" drops the thermometer date
    // while field 4's date is kept.
    const std::tuple<const char*, VersionRecord> cases[] = {
        {"1|1.0.2.0|0|0||0|||NewVer", {.monitorVersion = "1.0.2.0", .downloaderUpToDate = true}},
        {"0|1.0.1.0|2026-12-01||600000|1|1.1.0.0|abc|NewVer",
         {.monitorUpToDate = true,
          .monitorVersion = "1.0.1.0",
          .monitorSize = "600000",
          .downloaderVersion = "1.1.0.0",
          .downloaderSize = "abc",
          .thermometerDefinitionsDate = "2026-12-01"}},
        {"1||0|1.12.2026|||||NewVer", {.pageDefinitionsDate = "1.12.2026"}},
        // Only "0" itself is up to date.
        {"00||||| 0|||NewVer", {}},
    };
    for (const auto& [text, record] : cases) EXPECT_EQ(parseVersionRecord(text), record) << text;
}

}  // namespace
}  // namespace monitor::readings
