// Code page 1250 <-> UTF-8: the files and documents of the programs are CP1250 bytes, the
// programs' own text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Every byte has a character, so any CP1250 text survives a round trip through UTF-8. The
// five bytes the code page leaves undefined map to the C1 controls of the same number.
std::string cp1250ToUtf8(std::string_view cp1250);

// Characters the code page lacks, and malformed UTF-8, become '?'.
std::string utf8ToCp1250(std::string_view utf8);

// The bytes that the first `characters` characters of a UTF-8 text take, so that a text cut
// there keeps every letter whole. Malformed sequences count as the characters utf8ToCp1250
// makes of them, one '?' each.
std::size_t utf8PrefixLength(std::string_view utf8, std::size_t characters);

// Folds one CP1250 byte to lower case, Czech and other Central European letters included.
unsigned char cp1250ToLower(unsigned char byte);

// A letter of the English alphabet, whatever the system's locale.
bool isAsciiLetter(char c);

// Compares two UTF-8 texts without regard to letter case, Czech letters included.
bool equalsIgnoringCase(std::string_view utf8a, std::string_view utf8b);

}  // namespace common
