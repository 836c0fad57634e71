#include "monitor/readings/readings_rules.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "common/whole_number.h"

namespace monitor::readings {

std::string requestAddress(std::string_view server, std::string_view sourcePath) {
    if (sourcePath.empty())
        throw std::runtime_error(
            "Vybraný online teploměr nemá v definicích zdroj dat, data nelze stáhnout.");
    if (sourcePath.front() != '/') return std::string(sourcePath);
    return std::string(server) + std::string(sourcePath);
}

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

std::optional<WindWedge> windWedge(std::string_view direction) {
    constexpr int kHalfWidth = 8;
    const std::optional<int> degrees = common::parseDecimalWholeNumber(direction);
    if (!degrees || *degrees < std::numeric_limits<int>::min() + kHalfWidth ||
        *degrees > std::numeric_limits<int>::max() - kHalfWidth)
        return std::nullopt;
    return WindWedge{*degrees - kHalfWidth, *degrees + kHalfWidth};
}

std::string trayHint(std::string_view station, std::string_view temperature,
                     std::string_view cloudiness, std::string_view wind) {
    std::string hint = "Zorbit ";
    hint.append(station).append(" (").append(temperature).append(")\n");
    hint.append(cloudiness).append("\nVítr ").append(wind);
    return hint;
}

}  // namespace monitor::readings
