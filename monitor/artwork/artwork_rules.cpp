#include "monitor/artwork/artwork_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace monitor::artwork {
namespace {

// --- the tray icons ----------------------------------------------------------------------

struct ColourStop {
    int degrees;
    Rgb colour;
};

// Each stop is dark enough for white digits; colours between two stops are darker than the
// lighter of them, since luminance grows faster than the channels.
constexpr ColourStop kColourStops[] = {
    {-30, {52, 44, 150}},  // indigo
    {-15, {24, 82, 190}},  // blue
    {0, {0, 110, 160}},    // teal
    {10, {20, 120, 60}},   // green
    {20, {180, 80, 0}},    // orange
    {30, {200, 30, 30}},   // red
    {41, {150, 0, 40}},    // crimson
};

std::uint8_t blend(std::uint8_t from, std::uint8_t to, int step, int steps) {
    return static_cast<std::uint8_t>(
        from + ((to - from) * step + (to > from ? steps : -steps) / 2) / steps);
}

// --- the thermometer pictures ------------------------------------------------------------

// The design's parts, in its 33 by 81 pixels.
constexpr double kTubeLeft = 12, kTubeRight = 21, kTubeTop = 2;
constexpr double kBulbLeft = 8, kBulbRight = 25, kBulbTop = 62, kBulbBottom = 79;
constexpr double kBulbMiddle = (kBulbTop + kBulbBottom) / 2;
constexpr double kMercuryLeft = 14, kMercuryRight = 19;  // a glass line either side
constexpr double kPoolInset = 2;
constexpr double kLowestLevel = 56, kHighestLevel = 8;  // the coldest and warmest marks
constexpr double kMarkLeft = 23, kMarkRight = 27, kLongMarkRight = 31;

// Maps the design's coordinates into the area.
class Scale {
public:
    explicit Scale(Box area)
        : factor_(std::min(static_cast<double>(area.width()) / kThermometerWidth,
                           static_cast<double>(area.height()) / kThermometerHeight)) {
        const int width = length(kThermometerWidth);
        const int height = length(kThermometerHeight);
        picture_ = {area.left + (area.width() - width) / 2, area.top + (area.height() - height) / 2,
                    0, 0};
        picture_.right = picture_.left + width;
        picture_.bottom = picture_.top + height;
    }

    Box picture() const { return picture_; }
    int length(double design) const { return static_cast<int>(std::lround(design * factor_)); }
    int x(double design) const { return picture_.left + length(design); }
    int y(double design) const { return picture_.top + length(design); }
    Box box(double left, double top, double right, double bottom) const {
        return {x(left), y(top), x(right), y(bottom)};
    }

private:
    double factor_;
    Box picture_;
};

}  // namespace

// --- what a reading shows ----------------------------------------------------------------

int thermometerPicture(int temperature) {
    // Rounded towards minus infinity, so that -1 to -5 share a picture as 0 to 4 do.
    int step = temperature / 5;
    if (temperature % 5 < 0) --step;
    return std::clamp(step + 3, 0, 8);
}

TrayIconChoice trayIconFor(int temperature, int fromZeroIcons, int belowZeroIcons) {
    const bool belowZero = temperature < 0;
    // Widened, as the magnitude of the lowest int has no int.
    const long long degrees = std::llabs(static_cast<long long>(temperature));
    const int icons = belowZero ? belowZeroIcons : fromZeroIcons;
    return {belowZero ? TrayIconList::BelowZero : TrayIconList::FromZero,
            degrees < icons ? static_cast<int>(degrees) : -1};
}

std::string trayHint(std::string_view station, std::string_view temperature,
                     std::string_view cloudiness, std::string_view wind) {
    std::string hint = "Zorbit ";
    hint.append(station).append(" (").append(temperature).append(")\n");
    hint.append(cloudiness).append("\nVítr ").append(wind);
    return hint;
}

std::string trayIconText(bool belowZero, int index) {
    return std::to_string(trayIconDegrees(belowZero, index));
}

int trayIconDegrees(bool belowZero, int index) { return belowZero ? -index : index; }

Rgb temperatureColour(int degrees) {
    const auto& first = kColourStops[0];
    const auto& last = *std::prev(std::end(kColourStops));
    if (degrees <= first.degrees) return first.colour;
    if (degrees >= last.degrees) return last.colour;
    const auto* upper =
        std::find_if(std::begin(kColourStops), std::end(kColourStops),
                     [degrees](const ColourStop& stop) { return stop.degrees >= degrees; });
    const auto* lower = upper - 1;
    const int steps = upper->degrees - lower->degrees;
    const int step = degrees - lower->degrees;
    return {blend(lower->colour.red, upper->colour.red, step, steps),
            blend(lower->colour.green, upper->colour.green, step, steps),
            blend(lower->colour.blue, upper->colour.blue, step, steps)};
}

ThermometerLayout thermometerLayout(Box area, int index, int pictures) {
    const Scale scale(area);
    ThermometerLayout layout;
    layout.picture = scale.picture();
    layout.line = std::max(1, scale.length(1));
    layout.tube = scale.box(kTubeLeft, kTubeTop, kTubeRight, kBulbMiddle);
    layout.bulb = scale.box(kBulbLeft, kBulbTop, kBulbRight, kBulbBottom);
    layout.pool = scale.box(kBulbLeft + kPoolInset, kBulbTop + kPoolInset, kBulbRight - kPoolInset,
                            kBulbBottom - kPoolInset);

    const int last = std::max(pictures - 1, 1);
    const auto level = [&](int picture) {
        return kLowestLevel - (kLowestLevel - kHighestLevel) * picture / last;
    };
    const int shown = std::clamp(index, 0, last);
    layout.column = {scale.x(kMercuryLeft), scale.y(level(shown)), scale.x(kMercuryRight),
                     scale.y(kBulbMiddle)};

    // The picture of 0 to 4 °C, as the readings choose it.
    const int zero = std::min(thermometerPicture(0), last);
    for (int picture = last; picture >= 0; --picture) {
        const int middle = scale.y(level(picture));
        const int top = middle - layout.line / 2;
        layout.marks.push_back({scale.x(kMarkLeft), top,
                                scale.x(picture == zero ? kLongMarkRight : kMarkRight),
                                top + layout.line});
    }
    return layout;
}

}  // namespace monitor::artwork
