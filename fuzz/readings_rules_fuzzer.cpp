// A delivered record through the readings rules: its kind, the wind wedge from its direction,
// and the thermometer picture and tray icon from its temperature.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "fuzz/properties.h"
#include "monitor/artwork/artwork_rules.h"
#include "monitor/readings/readings_rules.h"
#include "monitor/readings/records.h"

namespace {

using namespace monitor::readings;
using namespace monitor::artwork;

// The check for five degrees warmer only runs below this bound minus 5, where the addition cannot
// overflow.
constexpr int kIntMax = std::numeric_limits<int>::max();

void requireRecordKind(std::string_view record) {
    const bool version = isVersionRecord(record);
    fuzz::require(!version || record.find("NewVer") != std::string_view::npos,
                  "a version record says so");
    // Fields after the ninth do not count.
    if (std::count(record.begin(), record.end(), '|') >= 8) {
        fuzz::require(isVersionRecord(std::string(record) + "|NewVer|x") == version,
                      "a record's kind is in its ninth field only");
    }
}

// Every decimal direction within a billion either way must get a wedge; every wedge must be 16
// degrees wide and centred on the parsed direction: 90 gives 82 to 98.
void requireWindWedge(std::string_view direction) {
    const std::optional<WindWedge> wedge = windWedge(direction);
    const std::optional<int> degrees = common::parseDecimalWholeNumber(direction);
    if (degrees && *degrees > -1'000'000'000 && *degrees < 1'000'000'000) {
        fuzz::require(wedge.has_value(), "a whole-number direction has a wedge");
    }
    if (!wedge) return;
    fuzz::require(wedge->endAngle - wedge->startAngle == 16, "a wedge is 16 degrees wide");
    fuzz::require(degrees && wedge->startAngle + 8 == *degrees,
                  "a wedge is centred on the direction");
}

// Nine pictures, 0 to 8, and a rise of five degrees moves at most one picture up, capped at 8.
void requireThermometer(int temperature) {
    const int picture = thermometerPicture(temperature);
    fuzz::require(picture >= 0 && picture <= 8, "the picture is one of nine");
    if (temperature <= kIntMax - 5) {
        const int warmer = thermometerPicture(temperature + 5);
        fuzz::require(warmer == picture || warmer == std::min(picture + 1, 8),
                      "five degrees warmer is the same picture or the next");
    }
}

void requireTrayIcon(int temperature) {
    // The monitor's two lists, and lists of no, one and every icon.
    for (const int icons : {42, 32, 0, 1, kIntMax}) {
        const TrayIconChoice choice = trayIconFor(temperature, icons, icons);
        fuzz::require((choice.list == TrayIconList::BelowZero) == (temperature < 0),
                      "the list below zero is used for temperatures below zero");
        fuzz::require(choice.index >= -1 && choice.index < icons, "an icon is one of its list");
        // Negating in long long, because negating INT_MIN in int would overflow.
        const long long degrees =
            temperature < 0 ? -static_cast<long long>(temperature) : temperature;
        // Example: -3 with 32 icons uses the below-zero list and index 3; 50 with 42 icons gives
        // -1.
        fuzz::require(choice.index == (degrees < icons ? degrees : -1),
                      "icon k shows k degrees, and no icon a temperature beyond the list");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view record = fuzz::textOf(data, size);
    requireRecordKind(record);
    const ReadingsRecord reading = parseReadingsRecord(record);
    requireWindWedge(reading.windDirection);
    // Thermometer and tray checks run only when the temperature field parses as a whole number.
    if (const std::optional<int> temperature = common::parseWholeNumber(reading.temperature)) {
        requireThermometer(*temperature);
        requireTrayIcon(*temperature);
    }
    return 0;
}
