/*
 * Table-driven checks of the three address functions: each case pairs an input with its expected
 * result, and a failing expectation prints the input that broke it.
 */
#include "sys/http_address.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

using Case = std::pair<std::string_view, std::string_view>;

TEST(HttpAddress, SchemeIsTheWordBeforeColonSlashSlash) {
    // Only a word at the very start counts as a scheme. A host with a port, a scheme after "?", an
    // empty word, or one that starts with a digit all give none.
    const Case cases[] = {
        {"HTTP://data.example/", "http"},
        {"file:///C:/x", "file"},
        {"svn+ssh://host/", "svn+ssh"},
        {"data.example/online/praha.php", ""},
        {"127.0.0.1:8765/online/praha.php", ""},
        {"localhost:8765/a?next=http://b/", ""},
        {"://host/", ""},
        {"1http://host/", ""},
    };
    for (const auto& [address, scheme] : cases) EXPECT_EQ(schemeOf(address), scheme) << address;
}

TEST(HttpAddress, WebAddressGetsASchemeAndEscapesWhatTheRequestLineCannotCarry) {
    // "%41" stays as it is. The blank, the tab and letters beyond ASCII are escaped: "ř" and "í"
    // in code page 1250, but "中", which that code page lacks, in its UTF-8 bytes.
    const Case cases[] = {
        {"127.0.0.1:8765/online/praha.php", "http://127.0.0.1:8765/online/praha.php"},
        {"https://data.example/a?b=c&d=%41", "https://data.example/a?b=c&d=%41"},
        {"http://x/newver.php?Zorbit2|1.0.1.0|1. 2. 2005",
         "http://x/newver.php?Zorbit2|1.0.1.0|1.%202.%202005"},
        {"http://x/Příbram\t", "http://x/P%F8%EDbram%09"},
        {"http://x/中?q", "http://x/%E4%B8%AD?q"},
        {"http://x/page#part", "http://x/page"},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(webAddress(address), expected) << address;
    }
}

TEST(HttpAddress, FileAddressNamesAWindowsPath) {
    // Drive paths lose all leading separators, and runs of "/" and "\" collapse to one. Only an
    // invalid escape survives decoding, as in the "100%25%zz%4" case.
    const Case cases[] = {
        {"file:///C:/dir/x.txt", "C:\\dir\\x.txt"},
        {"file://C:/dir/x.txt", "C:\\dir\\x.txt"},
        {"file://C:\\dir\\x.txt", "C:\\dir\\x.txt"},
        {"FILE:///c:/a//b\\\\/c", "c:\\a\\b\\c"},
        {"file:///C:/P%C5%99%C3%ADklad%20a%2fb.txt", "C:\\Příklad a\\b.txt"},
        {"file:///C:/100%25%zz%4", "C:\\100%%zz%4"},
        {"file:///dir/x.txt", "\\dir\\x.txt"},
        {"file://server/share//x.txt", "\\\\server\\share\\x.txt"},
        {"file:////server/share/x.txt", "\\\\server\\share\\x.txt"},
    };
    for (const auto& [address, path] : cases) {
        EXPECT_EQ(localPathOfFileAddress(address), path) << address;
    }
}

}  // namespace
}  // namespace sys
