// Fields of a delivered record or a setting: the first byte is the separator, the rest the
// text. Its fields, joined again, are the text.
#include <algorithm>
#include <limits>
#include <string>

#include "common/fields.h"
#include "fuzz/properties.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char separator = static_cast<char>(data[0]);
    const std::string_view text = fuzz::textOf(data + 1, size - 1);
    const auto fields = static_cast<int>(std::count(text.begin(), text.end(), separator)) + 1;

    std::string joined;
    for (int n = 1; n <= fields; ++n) {
        const std::string field = common::getField(text, separator, n);
        fuzz::require(field.find(separator) == std::string::npos, "a field holds no separator");
        joined += (n > 1 ? std::string(1, separator) : "") + field;
    }
    fuzz::require(joined == text, "the fields joined by the separator are the text");

    for (const int n :
         {0, -1, fields + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        fuzz::require(common::getField(text, separator, n).empty(),
                      "a field past the end, or numbered below 1, is empty");
    }
    return 0;
}
