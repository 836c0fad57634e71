// Whole numbers written as text, in settings, command lines and delivered records.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// Carries the message the user sees in the standard error box: the platform's own conversion
// error, word for word, as every program built on it reports a text that is no number.
class NotAWholeNumber : public std::runtime_error {
public:
    explicit NotAWholeNumber(std::string_view text)
        : std::runtime_error("'" + std::string(text) + "' is not a valid integer value") {}
};

// Decimal with an optional sign, or "0x"/"0X" followed by hexadecimal digits; nothing when
// the text is not a whole 32-bit integer. Eight hexadecimal digits are a 32-bit pattern, so
// 0xFFFFFFFF is -1, as the system reads it.
std::optional<int> parseWholeNumber(std::string_view text);

// Decimal with an optional sign and nothing else: the rule of numbers in delivered records,
// which have no hexadecimal form, so that "0x10" there is no number rather than 16.
std::optional<int> parseDecimalWholeNumber(std::string_view text);

// As parseWholeNumber, for places where anything else is an error.
int toWholeNumber(std::string_view text);

}  // namespace common
