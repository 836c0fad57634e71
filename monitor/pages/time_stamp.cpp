/*
 * Builds a page address that carries a time stamp. stampAddress chooses the stamp: Unix seconds
 * for exactly "U", otherwise the local time formatted with Czech settings. replacePlaceholders
 * then copies the template piece by piece, putting the stamp in place of each placeholder. An
 * empty format skips both steps.
 */
#include "monitor/pages/time_stamp.h"

#include "monitor/pages/date_time_format.h"

namespace monitor::pages {
namespace {

// The sign takes two bytes in UTF-8, so every step uses its size rather than 1.
constexpr std::string_view kSectionSign = "\u00A7";

std::string replacePlaceholders(std::string_view addressTemplate, std::string_view stamp) {
    std::string address;
    std::size_t copied = 0;
    for (std::size_t sign = addressTemplate.find(kSectionSign); sign != std::string_view::npos;
         sign = addressTemplate.find(kSectionSign, sign + kSectionSign.size())) {
        const std::size_t letter = sign + kSectionSign.size();
        // A sign at the very end has no letter, so the scan stops and the tail is copied below.
        if (letter >= addressTemplate.size()) break;
        // With another letter, the sign and letter stay in place. The search resumes right after
        // the sign, so in "§§t" the second sign matches.
        if (addressTemplate[letter] != 't' && addressTemplate[letter] != 'T') continue;
        address.append(addressTemplate, copied, sign - copied);
        address += stamp;
        copied = letter + 1;
    }
    address.append(addressTemplate, copied);
    return address;
}

}  // namespace

std::string stampAddress(std::string_view addressTemplate, std::string_view format,
                         sys::Clock& clock) {
    if (format.empty()) return std::string(addressTemplate);
    const std::string stamp =
        format == "U" ? std::to_string(clock.unixSeconds())
                      : formatDateTime(format, clock.localTime(), czechFormatSettings());
    return replacePlaceholders(addressTemplate, stamp);
}

}  // namespace monitor::pages
