/*
 * Escapes only the percent signs of request text, and orders dotted versions by reading each into
 * numeric parts and comparing them from the left, a missing part counting as 0.
 */
#include "monitor/maintenance/update_rules.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace monitor::maintenance {
namespace {

// Any empty part, non-digit or value too large for unsigned long rejects the whole version, so "",
// "1..2" and "1.0.x.0" give nothing.
std::optional<std::vector<unsigned long>> versionParts(std::string_view version) {
    std::vector<unsigned long> parts;
    for (std::size_t start = 0;;) {
        // With no dot left, find gives npos and the min turns it into the end of the text, so the
        // last part runs to the end.
        const std::size_t dot = std::min(version.find('.', start), version.size());
        const std::string_view digits = version.substr(start, dot - start);
        unsigned long part = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), part);
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        parts.push_back(part);
        if (dot == version.size()) return parts;
        start = dot + 1;
    }
}

}  // namespace

std::string escapedPercentSigns(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '%') {
            escaped += "%25";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

bool isNewerVersion(std::string_view offered, std::string_view running) {
    const auto offeredParts = versionParts(offered);
    const auto runningParts = versionParts(running);
    if (!offeredParts) return false;
    if (!runningParts) return true;
    // Missing parts count as 0: "1.1" and "1.1.0.0" are the same version.
    const std::size_t length = std::max(offeredParts->size(), runningParts->size());
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned long a = i < offeredParts->size() ? (*offeredParts)[i] : 0;
        const unsigned long b = i < runningParts->size() ? (*runningParts)[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

}  // namespace monitor::maintenance
