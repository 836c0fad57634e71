// The two kinds of record the downloader delivers into the monitor, each parsed once into
// named fields. Fields are separated by "|"; a missing field reads as empty, so a short or
// foreign text is still a record, with empty texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monitor::readings {

// A version record says so in its ninth field, exactly; everything else is a reading.
bool isVersionRecord(std::string_view text);

// What a thermometer reports, every field as received: the window shows them as text.
struct ReadingsRecord {
    std::string station{};        // the update button's caption
    std::string windDirection{};  // degrees; the pie is drawn only for a decimal whole number
    std::string windSpeed{};      // metres per second
    std::string cloudiness{};
    std::string temperature{};  // degrees Celsius; empty leaves the temperature display as it is
    std::string status{};       // the status bar's message
    std::string forecast{};     // tomorrow's sentence
    std::string stationLink{};  // the station's page, opened from the status bar
    bool operator==(const ReadingsRecord&) const = default;
};
ReadingsRecord parseReadingsRecord(std::string_view text);

// The server's verdict: it compares the versions and dates the request carried, the monitor
// only follows the flags. Sizes stay as received, as a size that is no number is reported
// with its text.
struct VersionRecord {
    bool monitorUpToDate = false;
    std::string monitorVersion{};
    std::string monitorSize{};  // bytes; empty: the default size
    bool downloaderUpToDate = false;
    std::string downloaderVersion{};
    std::string downloaderSize{};  // bytes; empty: the default size
    // The dates of definition files newer than the user's; none when the server has none.
    std::optional<std::string> thermometerDefinitionsDate{};
    std::optional<std::string> pageDefinitionsDate{};
    bool operator==(const VersionRecord&) const = default;
};
VersionRecord parseVersionRecord(std::string_view text);

}  // namespace monitor::readings
