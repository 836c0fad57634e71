/*
 * Builds a readings request's address from the server text and source path, picks the server a
 * time-out moves on to, and computes the wind pie's wedge. These are plain functions of their
 * arguments with no state, called from the form code.
 */
#include "monitor/readings/readings_rules.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

#include "common/cp1250.h"
#include "common/downloader_address.h"
#include "common/whole_number.h"

namespace monitor::readings {

std::string requestAddress(std::string_view server, std::string_view sourcePath) {
    // The empty path is checked first, so its error comes even when the server text is empty too.
    if (sourcePath.empty())
        throw std::runtime_error(
            "Vybraný online teploměr nemá v definicích zdroj dat, data nelze stáhnout.");
    // A path not starting with "/" is used unchanged and the server is ignored, so "x/" stays
    // "x/".
    if (sourcePath.front() != '/') return std::string(sourcePath);
    return std::string(server) + std::string(sourcePath);
}

std::optional<int> nextServer(const std::vector<std::string>& servers, int current) {
    const auto count = static_cast<int>(servers.size());
    // With no entries the loop never runs and nothing is returned, which also keeps the modulo
    // from dividing by zero. With current -1 the first candidate is 0. The last step lands on
    // current itself.
    for (int step = 1; step <= count; ++step) {
        const int candidate = (current + step) % count;
        if (!common::equalsIgnoringCase(
                common::schemeNamedBy(servers[static_cast<std::size_t>(candidate)]), "file"))
            return candidate;
    }
    return std::nullopt;
}

std::optional<WindWedge> windWedge(std::string_view direction) {
    constexpr int kHalfWidth = 8;
    const std::optional<int> degrees = common::parseDecimalWholeNumber(direction);
    // These bounds keep degrees ± 8 inside int: kHighest - 8 still passes and gives an end angle
    // of exactly kHighest.
    if (!degrees || *degrees < std::numeric_limits<int>::min() + kHalfWidth ||
        *degrees > std::numeric_limits<int>::max() - kHalfWidth)
        return std::nullopt;
    return WindWedge{*degrees - kHalfWidth, *degrees + kHalfWidth};
}

}  // namespace monitor::readings
