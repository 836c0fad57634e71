// Date-time patterns of page definitions, applied at moments that try the corners of the
// calendar and the clock.
#include <algorithm>
#include <string>

#include "fuzz/properties.h"
#include "monitor/pages/date_time_format.h"

namespace {

using sys::localDateTime;

const sys::LocalDateTime kMoments[] = {
    localDateTime(2026, 12, 16, 8, 15),           localDateTime(2000, 1, 1),
    localDateTime(1999, 12, 31, 23, 59, 59, 999), localDateTime(2024, 2, 29, 12),
    localDateTime(2005, 7, 3, 0, 0, 0, 1),        localDateTime(1, 1, 1),
    localDateTime(9999, 9, 30, 11, 59, 5, 50),
};

// The longest text one character of a pattern can give with the Czech settings: "c", the short
// date and the long time.
constexpr std::size_t kLongestPerCharacter = 19;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view pattern = fuzz::textOf(data, size);
    const monitor::pages::FormatSettings czech = monitor::pages::czechFormatSettings();
    const bool wellFormed = fuzz::utf8Length(pattern).has_value();

    std::string literal(pattern);
    std::erase(literal, '"');
    for (const sys::LocalDateTime& when : kMoments) {
        const std::string text = monitor::pages::formatDateTime(pattern, when, czech);
        fuzz::require(text.size() <= kLongestPerCharacter * std::max<std::size_t>(size, 1),
                      "formats naming formats end: the text stays within a bound of the pattern");
        fuzz::require(!wellFormed || fuzz::utf8Length(text).has_value(),
                      "a well-formed pattern gives well-formed UTF-8");
        fuzz::require(monitor::pages::formatDateTime("\"" + literal + "\"", when, czech) == literal,
                      "text in quotes is copied as it is");
    }
    return 0;
}
