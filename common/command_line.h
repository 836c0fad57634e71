// The words of a command line, as the programs have always split it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

// Words are separated by blanks (any character up to the space); a stretch in double quotes
// belongs to one word and loses its quotes; there are no escapes, so a backslash before a
// quote is an ordinary character. Word 0 is the program.
std::vector<std::string> splitCommandLine(std::string_view line);

// A byte at which the splitter ends a word outside quotes: any byte up to the space.
inline bool isCommandLineBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace common
