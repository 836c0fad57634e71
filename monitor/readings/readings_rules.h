// The rules of the readings cycle that need no form: the request address, and how a reading
// turns into pictures, angles and the tray hint.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace monitor::readings {

// The address of a readings request, which the downloader is given once checked and encoded.
// A source path beginning with "/" lies on the current data server and is appended to the
// server text as it stands (a server text ending in "/" gives "//"); any other path is a
// complete address. An empty path is an error carrying the message the user sees.
std::string requestAddress(std::string_view server, std::string_view sourcePath);

// The thermometer picture, 0 (coldest) to 8, in steps of five degrees.
int thermometerPicture(int temperature);

// One icon list for zero and above and one for below zero; icon k shows k degrees.
enum class TrayIconList { FromZero, BelowZero };
struct TrayIconChoice {
    TrayIconList list;
    int index;  // -1: the list has no icon for this temperature
    bool operator==(const TrayIconChoice&) const = default;
};
TrayIconChoice trayIconFor(int temperature, int fromZeroIcons, int belowZeroIcons);

// The wind pie: a 16-degree wedge centred on the direction as received; nothing when the
// direction is not a decimal whole number, or lies so far out that the wedge's angles do not fit.
struct WindWedge {
    int startAngle;
    int endAngle;
    bool operator==(const WindWedge&) const = default;
};
std::optional<WindWedge> windWedge(std::string_view direction);

// The tray icon's hint, from the texts of the readings as the window shows them.
std::string trayHint(std::string_view station, std::string_view temperature,
                     std::string_view cloudiness, std::string_view wind);

}  // namespace monitor::readings
