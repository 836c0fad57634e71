/*
 * Finds field n by skipping n - 1 separators and cutting at the next one or at the end.
 */
#include "common/fields.h"

namespace common {

std::string getField(std::string_view text, char separator, int n) {
    if (n < 1) return {};
    int passed = 0;
    std::size_t start = 0;
    while (passed < n - 1) {
        const auto next = text.find(separator, start);
        // Fewer than n - 1 separators, so the field is past the end.
        if (next == std::string_view::npos) return {};
        start = next + 1;
        ++passed;
    }
    const auto end = text.find(separator, start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

}  // namespace common
