#include "common/downloader_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"

namespace common {
namespace {

using std::string_literals::operator""s;

struct Case {
    std::string address;
    AllowedSchemes allowed;
    std::optional<std::string> argument;  // nothing: refused
};

// Each argument, placed after the program on a command line, must come back as the one
// word it is.
void expectArguments(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const std::optional<std::string> argument = downloaderArgument(c.address, c.allowed);
        EXPECT_EQ(argument, c.argument) << c.address;
        if (argument) {
            EXPECT_EQ(splitCommandLine("gorlan.exe " + *argument),
                      (std::vector<std::string>{"gorlan.exe", *argument}))
                << c.address;
        }
    }
}

constexpr AllowedSchemes kWeb = AllowedSchemes::Web;
constexpr AllowedSchemes kLocal = AllowedSchemes::WebAndLocalFiles;

TEST(DownloaderArgument, EveryByteTheCommandLineSplitsAtIsEncodedAndNothingElse) {
    expectArguments({
        {"http://a.cz//st1.txt W Startup\\owned.bat", kWeb,
         "http://a.cz//st1.txt%20W%20Startup\\owned.bat"},
        {"http://a.cz/st1.txt\tW\tStartup\\owned.bat", kWeb,
         "http://a.cz/st1.txt%09W%09Startup\\owned.bat"},
        {"http://a.cz/x\r\nW y", kWeb, "http://a.cz/x%0D%0AW%20y"},
        {"http://a.cz/x\x01\x1F\x7Fy", kWeb, "http://a.cz/x%01%1F\x7Fy"},
        {"http://a.cz/x\0y"s, kWeb, "http://a.cz/x%00y"},
        {"http://a.cz/\"x W y\"", kWeb, "http://a.cz/%22x%20W%20y%22"},
        {"http://a.cz/\" W \"Startup\\owned.bat", kWeb,
         "http://a.cz/%22%20W%20%22Startup\\owned.bat"},
        {"http://a.cz/50%|a%20b|%zz|%", kWeb, "http://a.cz/50%|a%20b|%zz|%"},
        {"http://a.cz/Sněžka Žďár", kWeb, "http://a.cz/Sněžka%20Žďár"},
        {"http://a.cz/soft/newver.php?Zorbit2|1. 2. 2005", kWeb,
         "http://a.cz/soft/newver.php?Zorbit2|1.%202.%202005"},
    });
}

TEST(DownloaderArgument, OnlyWebAddressesWithAHostAndLocalFilesWhereAllowed) {
    expectArguments({
        {"http://a.cz/x", kWeb, "http://a.cz/x"},
        {"https://a.cz/x", kWeb, "https://a.cz/x"},
        {"HTTP://A.CZ/x", kWeb, "HTTP://A.CZ/x"},
        {"hTtPs://a.cz", kWeb, "hTtPs://a.cz"},
        {"http://127.0.0.1:8765/?software;zorbit2", kWeb,
         "http://127.0.0.1:8765/?software;zorbit2"},
        {"http://a.cz/x", kLocal, "http://a.cz/x"},
        {"file:///C:/Zorbit2/Data//st1.txt W x", kLocal,
         "file:///C:/Zorbit2/Data//st1.txt%20W%20x"},
        {"FILE://c:/Zorbit2/Data/tpl.ini", kLocal, "FILE://c:/Zorbit2/Data/tpl.ini"},
        // A network path would carry the user's sign-in to whichever host it names.
        {"file://server/share/x", kLocal, std::nullopt},
        {"file:////server/share/x", kLocal, std::nullopt},
        {"file://%5C%5Cserver/share/x", kLocal, std::nullopt},
        {"file:///x", kLocal, std::nullopt},
        {"file:///C:/Zorbit2/Data/tpl.ini", kWeb, std::nullopt},
        {"ftp://a.cz/x", kWeb, std::nullopt},
        {"ftp://a.cz/x", kLocal, std::nullopt},
        {"javascript:alert(1)", kLocal, std::nullopt},
        {"mailto:zorbit2@example.org", kLocal, std::nullopt},
        {"/st1.txt W Startup\\owned.bat", kLocal, std::nullopt},
        {"C:\\x", kLocal, std::nullopt},
        {"\\\\server\\share\\x", kLocal, std::nullopt},
        {"http:///x", kWeb, std::nullopt},
        {"http://?x", kWeb, std::nullopt},
        {"http://", kWeb, std::nullopt},
        {"file://", kLocal, std::nullopt},
        {"http:/a.cz/x", kWeb, std::nullopt},
        {" http://a.cz/x", kWeb, std::nullopt},
        {"\"http://a.cz/x\"", kWeb, std::nullopt},
        {"", kLocal, std::nullopt},
    });
}

}  // namespace
}  // namespace common
