// What the fuzz targets share: how a property that does not hold ends the run, and the views
// of an input's bytes that they take apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

// A broken property is a finding: the message names it and libFuzzer keeps the input.
void require(bool holds, const char* property);

std::string_view textOf(const std::uint8_t* data, std::size_t size);

// The text up to the first line feed, which is taken off `rest` together with it; all of
// `rest` when it holds none. Lets one input carry several texts, one a line.
std::string_view takeLine(std::string_view& rest);

// The number of characters of well-formed UTF-8 (no overlong forms, surrogates or code
// points beyond U+10FFFF); nothing when the text is not.
std::optional<std::size_t> utf8Length(std::string_view text);

// The text as a web server decodes it: each "%" with two hexadecimal digits is the byte they
// give, any other "%" is itself.
std::string percentDecoded(std::string_view text);

}  // namespace fuzz
