#include "common/whole_number.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace common {
namespace {

template <typename Number>
std::optional<Number> parseAll(std::string_view text, int base) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseWholeNumber(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        if (digits.front() == '-' || digits.front() == '+') return std::nullopt;
        const auto value = parseAll<std::uint32_t>(digits, 16);
        if (!value) return std::nullopt;
        return static_cast<int>(static_cast<std::int32_t>(*value));
    }
    return parseDecimalWholeNumber(text);
}

std::optional<int> parseDecimalWholeNumber(std::string_view text) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    return parseAll<std::int32_t>(text, 10);
}

int toWholeNumber(std::string_view text) {
    const auto value = parseWholeNumber(text);
    if (!value) throw NotAWholeNumber(text);
    return *value;
}

}  // namespace common
