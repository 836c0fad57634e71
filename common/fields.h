// Fields of a text separated by one character, as delivered records and settings carry them.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Field n (from 1) of the text: everything between separator n - 1 and separator n. A field
// past the end, and any n below 1, is empty; there is no quoting.
std::string getField(std::string_view text, char separator, int n);

}  // namespace common
