/*
 * Lists the section and key names an INI file's lines spell, as views into the file itself, and
 * tells which keys can hold any value. iniNames splits the file into lines, skips leading blanks,
 * remembers the latest section header and pairs it with each key line's text before its first "=";
 * takesAnyValue looks only at a key's first non-blank byte. The views stay valid only as long as
 * the file's bytes.
 */
#include "fuzz/ini_names.h"

#include <algorithm>

namespace fuzz {

std::vector<IniName> iniNames(std::string_view file) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // Without this, a first line's section or key would start with the mark's bytes.
    if (file.starts_with(kByteOrderMark)) file.remove_prefix(kByteOrderMark.size());

    std::vector<IniName> names;
    std::string_view section;
    while (!file.empty() && names.size() < kMaxIniNames) {
        // Either a carriage return or a line feed ends a line, so "\r\n" leaves an empty line
        // between, which holds no "=" and adds nothing.
        const std::size_t end = file.find_first_of("\r\n");
        std::string_view line = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);

        // The min covers a line of only blanks: there find_first_not_of gives npos, and min turns
        // it into the line's size, leaving it empty.
        line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
        const std::size_t close = line.rfind(']');
        // The last "]" closes the header, so "[a]b]" names section "a]b"; close is at least 1 here
        // because the line begins with "[".
        if (line.starts_with('[') && close != std::string_view::npos) {
            section = line.substr(1, close - 1);
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            // The key is everything before the first "=", trailing blanks included; keys before
            // any header get the empty section.
            names.push_back({section, line.substr(0, equals)});
        }
    }
    return names;
}

bool takesAnyValue(std::string_view key) {
    // An empty or all-blank key has no first byte to test and counts as taking any value.
    const std::size_t start = key.find_first_not_of("\t\n\v\f\r\x1A ");
    return start == std::string_view::npos || key[start] != '[';
}

}  // namespace fuzz
