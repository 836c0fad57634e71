/*
 * Tests downloaderArgument on tables of addresses, each row giving the address, the schemes
 * allowed and the argument expected, or nothing when it must be refused. expectArguments also
 * splits each accepted argument after a program name, so the encoding and the splitter are checked
 * together. The three tests cover which bytes are encoded, which schemes and file addresses pass,
 * and when an address without a scheme is taken for a host.
 */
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
        // A refused address gives no argument, so only accepted ones are split.
        if (argument) {
            // Word 0 is the program, so the argument must come back as word 1 and nothing more; a
            // blank or quote left in it would split it or lose its quotes.
            EXPECT_EQ(splitCommandLine("gorlan.exe " + *argument),
                      (std::vector<std::string>{"gorlan.exe", *argument}))
                << c.address;
        }
    }
}

constexpr AllowedSchemes kWeb = AllowedSchemes::Web;
constexpr AllowedSchemes kLocal = AllowedSchemes::WebAndLocalFiles;

// Only bytes up to the space and the double quote are encoded, e.g. a tab, 0x09, as %09 and a
// quote, 0x22, as %22; 0x7F, backslashes, '%' sequences valid or not, and UTF-8 letters pass as
// they are.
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

// Accepted as written, in their own letter case: http and https addresses with a host, and file
// addresses naming a drive where local files are allowed. Refused: file addresses with a host or
// no drive, other schemes, an empty host, a leading blank or quote, and the empty text.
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

// The downloader fetches an address that names no scheme over HTTP, and so does the monitor
// hand it on: with "http://" in front, as long as it begins with a host.
TEST(DownloaderArgument, AnAddressWithoutASchemeIsAWebAddressWhenItBeginsWithAHost) {
    expectArguments({
        {"meteo.example.cz/x.txt", kWeb, "http://meteo.example.cz/x.txt"},
        {"meteo.example.cz/x.txt", kLocal, "http://meteo.example.cz/x.txt"},
        {"METEO.example.cz", kWeb, "http://METEO.example.cz"},
        {"127.0.0.1:8765/online/praha.php", kWeb, "http://127.0.0.1:8765/online/praha.php"},
        {"localhost:8765//st1.txt W Startup\\owned.bat", kWeb,
         "http://localhost:8765//st1.txt%20W%20Startup\\owned.bat"},
        {"my_host-1.example?a=http://b/#c", kWeb, "http://my_host-1.example?a=http://b/#c"},
        {"a.cz/x?next=file:///C:/x", kWeb, "http://a.cz/x?next=file:///C:/x"},
        {"a.cz/Sněžka \"x\"", kWeb, "http://a.cz/Sněžka%20%22x%22"},
        {"a.cz:65535/x", kWeb, "http://a.cz:65535/x"},
        // A host's port is digits: anything else after a colon is another kind of address.
        {"file:x", kLocal, std::nullopt},
        {"file:C:/x", kLocal, std::nullopt},
        {"FILE:///C:/x", kWeb, std::nullopt},
        {"javascript:alert(1)//a.cz", kWeb, std::nullopt},
        {"res://shdoclc.dll/x", kWeb, std::nullopt},
        {"about:blank", kWeb, std::nullopt},
        {"C:\\Windows\\win.ini", kLocal, std::nullopt},
        {"C:/Windows/win.ini", kLocal, std::nullopt},
        {"C:", kLocal, std::nullopt},
        {"a.cz:", kWeb, std::nullopt},
        {"a.cz:/x", kWeb, std::nullopt},
        {"a.cz:65536/x", kWeb, std::nullopt},
        {"a.cz:000080/x", kWeb, std::nullopt},
        {"a.cz:8080:1/x", kWeb, std::nullopt},
        // Paths and network paths stay what they are, and are no hosts.
        {"//a.cz/x", kWeb, std::nullopt},
        {"///x", kWeb, std::nullopt},
        {"\\\\server\\share", kLocal, std::nullopt},
        {"a.cz\\x", kWeb, std::nullopt},
        {"/x", kLocal, std::nullopt},
        {"?x", kWeb, std::nullopt},
        {"#x", kWeb, std::nullopt},
        {"user@a.cz/x", kWeb, std::nullopt},
        {"a cz/x", kWeb, std::nullopt},
        {"\ta.cz/x", kWeb, std::nullopt},
        {"a.cz\r\n/x", kWeb, std::nullopt},
        {"počasí.cz/x", kWeb, std::nullopt},
        {"[::1]:8765/x", kWeb, std::nullopt},
        {"", kWeb, std::nullopt},
        // "://" after anything but a scheme is no scheme: the text begins with no host either.
        {"://a.cz/x", kWeb, std::nullopt},
        {"1http://a.cz/x", kWeb, std::nullopt},
        {"ht tp://a.cz/x", kWeb, std::nullopt},
    });
}

}  // namespace
}  // namespace common
