// The rules of what a reading shows and of the monitor's program-drawn artwork, needing no
// Windows: which tray icon and thermometer picture a temperature takes, the tray's hint, the
// icon's text and colour, and where the thermometer's parts lie. Portable and unit-tested
// natively; the drawing (monitor/win32: temperature_icons, thermometer_pictures) is
// Windows-only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace monitor::artwork {

// --- what a reading shows ----------------------------------------------------------------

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

// The tray icon's hint, from the texts of the readings as the window shows them.
std::string trayHint(std::string_view station, std::string_view temperature,
                     std::string_view cloudiness, std::string_view wind);

// --- the tray icons ----------------------------------------------------------------------

// What tray icon `index` of its list shows: "7" for the list from zero, "-12" for the
// below-zero list (whose index 0 is unused and shows "0").
std::string trayIconText(bool belowZero, int index);

// The icon's degrees: the index, negative for the below-zero list.
int trayIconDegrees(bool belowZero, int index);

struct Rgb {
    std::uint8_t red, green, blue;
    bool operator==(const Rgb&) const = default;
};

// The icon's background: blue when cold through teal, green and orange to red when warm,
// dark enough everywhere for white digits to stand out (contrast 4.5:1 or more).
Rgb temperatureColour(int degrees);

// The background of an icon whose readings are stale: a neutral grey, as dark as the
// temperature colours are for the white digits.
inline constexpr Rgb kStaleColour{96, 96, 96};

// --- the thermometer pictures ------------------------------------------------------------

// A rectangle in pixels; right and bottom lie outside it, as in a RECT.
struct Box {
    int left, top, right, bottom;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// The design is 33 by 81 pixels at 96 dpi; a layout scales it, keeping its proportions, to
// the largest size that fits the area, and centres it there.
inline constexpr int kThermometerWidth = 33;
inline constexpr int kThermometerHeight = 81;

struct ThermometerLayout {
    Box picture;             // the scaled design's box, centred in the area
    int line = 1;            // the thickness of the glass's outline and of the scale's marks
    Box tube;                // the glass tube's outer edge, round at the top
    Box bulb;                // the glass bulb's outer edge, a circle overlapping the tube's foot
    Box column;              // the mercury in the tube: from its level down to the bulb's middle
    Box pool;                // the mercury filling the bulb, a circle
    std::vector<Box> marks;  // the scale beside the tube, one mark a picture, top first
};

// Picture `index` of `pictures` (0 coldest): the mercury reaches the index's mark, so it
// stands higher for every higher index. The mark of the picture that holds 0 °C is longer.
ThermometerLayout thermometerLayout(Box area, int index, int pictures);

}  // namespace monitor::artwork
