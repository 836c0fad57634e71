// The section and key names an INI file's lines spell, as bytes of the file, for the INI
// targets to look up: names the fuzzer invents would seldom match any.
#pragma once

#include <string_view>
#include <vector>

namespace fuzz {

struct IniName {
    std::string_view section;
    std::string_view key;
};

// A rough reading, blanks and all: the readers under test normalise the names themselves.
// Keys before the first section are named under an empty section. Only the first
// `kMaxIniNames` are listed, so that a long file is still fuzzed quickly.
inline constexpr std::size_t kMaxIniNames = 32;
std::vector<IniName> iniNames(std::string_view file);

// A key line that begins with "[" and holds a "]" anywhere is a section header, to the
// system's reader as well: such a key cannot take every value.
bool takesAnyValue(std::string_view key);

}  // namespace fuzz
