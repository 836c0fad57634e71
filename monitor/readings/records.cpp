/*
 * Turns the downloader's "|"-separated text into named fields through common::getField, numbering
 * fields from 1. Each parse reads fixed field numbers once. A version record is recognised by its
 * ninth field alone, and everything else is parsed as a reading.
 */
#include "monitor/readings/records.h"

#include "common/fields.h"

namespace monitor::readings {
namespace {

// Holds a string_view, not a copy, so the parsed text must outlive each Fields object.
class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}
    std::string operator[](int n) const { return common::getField(text_, '|', n); }

private:
    std::string_view text_;
};

// "0" is the server's word for "nothing newer"; an empty field says nothing either.
std::optional<std::string> announcedDate(std::string field) {
    // Any other text, such as "00", is passed on as a date.
    if (field.empty() || field == "0") return std::nullopt;
    return field;
}

}  // namespace

// An exact, case-sensitive comparison: "newver" or "NewVer " does not match.
bool isVersionRecord(std::string_view text) { return Fields(text)[9] == "NewVer"; }

ReadingsRecord parseReadingsRecord(std::string_view text) {
    const Fields field(text);
    // Fields 4 and 7 and anything after field 10 are not read.
    return {.station = field[1],
            .windDirection = field[2],
            .windSpeed = field[3],
            .cloudiness = field[5],
            .temperature = field[6],
            .status = field[8],
            .forecast = field[9],
            .stationLink = field[10]};
}

VersionRecord parseVersionRecord(std::string_view text) {
    const Fields field(text);
    // Only the exact text "0" means up to date; "00" or " 0" gives false.
    return {.monitorUpToDate = field[1] == "0",
            .monitorVersion = field[2],
            .monitorSize = field[5],
            .downloaderUpToDate = field[6] == "0",
            .downloaderVersion = field[7],
            .downloaderSize = field[8],
            .thermometerDefinitionsDate = announcedDate(field[3]),
            .pageDefinitionsDate = announcedDate(field[4])};
}

}  // namespace monitor::readings
