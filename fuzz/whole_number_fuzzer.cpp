// Whole numbers in settings, command lines and delivered records, against a plain reading of
// the same rules with a wider type.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "fuzz/properties.h"

namespace {

// Equal to 2^33, which is above the largest 32-bit value. Holding the running value here keeps the
// reading far below the 64-bit limit, and every capped value still fails both range checks below.
constexpr std::int64_t kBeyond32Bits = std::int64_t{1} << 33;

// A character is valid only if it is a digit of the base; anything else gives -1. For example, 'a'
// in base 10 gives 10, which is not below 10, so the result is -1.
int digitValue(char c, int base) {
    int value = base;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The digits' value, held at kBeyond32Bits once past it; nothing unless all are digits.
std::optional<std::int64_t> digitsValue(std::string_view digits, int base) {
    // An empty run is refused, so "", "-", "+" and "0x" are no numbers.
    if (digits.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0) return std::nullopt;
        // The value is at most 2^33, so value * 16 + 15 still fits in 64 bits before the cap is
        // applied.
        value = std::min(value * base + digit, kBeyond32Bits);
    }
    return value;
}

std::optional<int> expectedNumber(std::string_view text) {
    // A hex reading takes all 32 bits and wraps them into int, so "0xffffffff" expects -1. The
    // size must be above 2 because a bare "0x" goes to the decimal path, where 'x' is no digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const auto value = digitsValue(text.substr(2), 16);
        if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
        return static_cast<int>(static_cast<std::uint32_t>(*value));
    }
    const bool negative = text.starts_with('-');
    // Only decimal takes a sign, so "-0x1" fails on 'x'.
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const auto magnitude = digitsValue(text, 10);
    if (!magnitude) return std::nullopt;
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    // "-2147483648" is accepted, but "2147483648" is refused.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    const std::optional<int> number = common::parseWholeNumber(text);
    // Both the accepted value and the refusal must match the plain reading.
    fuzz::require(number == expectedNumber(text), "a whole number is read by its rules");
    if (number) {
        // A hex number comes back as decimal, so "0xffffffff" must read again from "-1".
        fuzz::require(common::parseWholeNumber(std::to_string(*number)) == number,
                      "a number read is read again from its decimal form");
        fuzz::require(common::toWholeNumber(text) == *number, "both readings agree");
    } else {
        // For text that is no number, the throwing form must raise NotAWholeNumber, and no other
        // error.
        bool refused = false;
        try {
            common::toWholeNumber(text);
        } catch (const common::NotAWholeNumber&) {
            refused = true;
        }
        fuzz::require(refused, "what is no number is refused with the user's message");
    }
    return 0;
}
