/*
 * Checks splitCommandLine against a table of lines and the words each must give, covering quotes,
 * blanks below the space, backslashes and UTF-8 letters.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

namespace common {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsAsTheProgramsAlwaysDid) {
    const std::pair<const char*, Words> cases[] = {
        {"gorlan.exe ver", {"gorlan.exe", "ver"}},
        {"\"C:\\Program Files\\gorlan.exe\"  aktpl   \\zorbit2.exe ",
         {"C:\\Program Files\\gorlan.exe", "aktpl", "\\zorbit2.exe"}},
        {"g http://h/x W My File.txt", {"g", "http://h/x", "W", "My", "File.txt"}},
        {"g W \"My File.txt\"", {"g", "W", "My File.txt"}},
        {"g a\"b c\"d", {"g", "ab cd"}},
        {"g \"\" x", {"g", "x"}},
        {"g \"unclosed quote", {"g", "unclosed quote"}},
        {"g \\\"x\\\"", {"g", "\\x\\"}},
        {"g\ttab\x01split", {"g", "tab", "split"}},
        {"g Počasí", {"g", "Počasí"}},
        {"", {}},
    };
    // The line is added to the failure message, so that a failing row can be told apart from the
    // others.
    for (const auto& [line, expected] : cases) EXPECT_EQ(splitCommandLine(line), expected) << line;
}

}  // namespace
}  // namespace common
