/*
 * Tests the three pure rules of the pane. They cover how refreshInterval picks and scales a box
 * and clamps the result, how localPathOf turns file addresses into paths, and mapLinkEnding's
 * length rule counted in code-page characters. A table of addresses then runs through paneAddress,
 * with local-data mode given as the Data folder's path. The last two checks show that differently
 * spelled folders are read as the same one.
 */
#include "monitor/pages/page_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace monitor::pages {
namespace {

// Only the chosen box is parsed, so the other box's "x" never throws. For example, 30 minutes
// times 60,000 gives 1,800,000 ms and 30 seconds times 1,000 gives 30,000 ms. A count of -5 clamps
// to 0. 99,999 minutes is 5,999,940,000 ms, which is beyond a 32-bit unsigned, so it is cut to the
// maximum.
TEST(PageRules, TheIntervalCountsMinutesOrSecondsWithinWhatTheTimerHolds) {
    EXPECT_EQ(refreshInterval(false, "30", "x"), 1'800'000u);
    EXPECT_EQ(refreshInterval(true, "x", "30"), 30'000u);
    EXPECT_EQ(refreshInterval(true, "", "0"), 0u);
    EXPECT_EQ(refreshInterval(true, "", "-5"), 0u);
    EXPECT_EQ(refreshInterval(false, "99999", ""), std::numeric_limits<unsigned>::max());
    EXPECT_THROW(refreshInterval(false, "půl", "30"), std::runtime_error);
}

// Two or three slashes after "file:" both give a drive path, and "%20" is decoded to a space. The
// scheme matches in any case. A plain path comes back unchanged, and "%zz", which is no escape,
// stays as written.
TEST(PageRules, LocalAddressesNameFiles) {
    EXPECT_EQ(localPathOf("file:///C:/Zorbit2/Data/a%20b.html"), "C:\\Zorbit2\\Data\\a b.html");
    EXPECT_EQ(localPathOf("file://C:/Data/x.html"), "C:\\Data\\x.html");
    EXPECT_EQ(localPathOf("C:\\Data\\x.html"), "C:\\Data\\x.html");
    EXPECT_EQ(localPathOf("FILE:C:/x%zz"), "C:\\x%zz");
}

// The server text here is 9 characters, so a link of 25 characters (9 + 16) yields its last two,
// "07". With one digit the link is 24 characters and is rejected. "ž" takes two UTF-8 bytes but
// one code-page byte, so the lengths still differ by exactly 16.
TEST(PageRules, AMapLinkIsSixteenCharactersLongerThanTheServer) {
    EXPECT_EQ(mapLinkEnding("http://s/mapa.php?zorb=07", "http://s/"), "07");
    EXPECT_EQ(mapLinkEnding("http://s/mapa.php?zorb=7", "http://s/"), std::nullopt);
    // Characters, not UTF-8 bytes: "ž" is one character of the code page.
    EXPECT_EQ(mapLinkEnding("http://ž/mapa.php?zorb=12", "http://ž/"), "12");
}

// kData is the Data folder as the form gives it, so file addresses in local mode must lead below
// this folder.
TEST(PageRules, ThePaneOpensWebPagesAndInLocalModeOnlyTheDataFoldersFiles) {
    constexpr std::string_view kData = "C:\\Zorbit2\\Data";
    // Some cases differ only subtly. "Dat%61" decodes to the folder's own name, so it passes.
    // "Dat%E1" escapes a byte beyond ASCII, and "#50%" has a bare "%", so both are refused. In
    // "?x" and "#x" the path read up to "?" or "#" is the folder itself. "x#/../../" climbs when
    // read whole, even though a browser stops at "#".
    const struct {
        const char* address;
        bool localMode;
        std::optional<std::string> opened;  // nothing: refused
    } cases[] = {
        {"http://s/cam.png?t=1797405300", false, "http://s/cam.png?t=1797405300"},
        {"HTTPS://s.cz/a b/", false, "HTTPS://s.cz/a b/"},
        {"http://s.cz/x", true, "http://s.cz/x"},
        {"meteo.example.cz/x.html", false, "http://meteo.example.cz/x.html"},
        {"", false, ""},  // no page in the definitions: nothing to show
        {"file:///C:/Zorbit2/Data/pocasi.html#dnes", true,
         "file:///C:/Zorbit2/Data/pocasi.html#dnes"},
        {"file://C:/Zorbit2/Data/soft/zorbit/mapazorbitu.html", true,
         "file://C:/Zorbit2/Data/soft/zorbit/mapazorbitu.html"},
        {"FILE://c:\\zorbit2\\DATA//a%20b.html", true, "FILE://c:\\zorbit2\\DATA//a%20b.html"},
        {"file://C:/Zorbit2/Data/.hidden/x..html", true, "file://C:/Zorbit2/Data/.hidden/x..html"},
        // Other schemes, and local files outside local mode.
        {"file:///C:/Zorbit2/Data/pocasi.html", false, std::nullopt},
        {"file:///C:/windows/win.ini", false, std::nullopt},
        {"javascript:alert(1)", true, std::nullopt},
        {"JavaScript://a.cz/%0Aalert(1)", false, std::nullopt},
        {"res://ieframe.dll/acr_error.htm", true, std::nullopt},
        {"about:blank", false, std::nullopt},
        {"mk:@MSITStore:C:\\Zorbit2\\Data\\x.chm::/x.html", true, std::nullopt},
        {"ftp://a.cz/x", false, std::nullopt},
        {"file:C:/Zorbit2/Data/x.html", true, std::nullopt},
        {"C:\\Zorbit2\\Data\\x.html", true, std::nullopt},
        {"\\\\server\\share\\x.html", true, std::nullopt},
        {"//server/share/x.html", true, std::nullopt},
        {"http:///x", false, std::nullopt},
        {" http://s.cz/x", false, std::nullopt},
        // The browser drops tabs and line ends before it reads an address.
        {"http://s.cz/\tx", false, std::nullopt},
        {"file://C:/Zorbit2/Data/.\t./.\n./Windows/win.ini", true, std::nullopt},
        // Files outside the Data folder, or the folder itself, whatever the spelling.
        {"file:///C:/windows/win.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/../../windows/win.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data\\..\\zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/%2e%2E/zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/..%5Czorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/%252e%252e/zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/. ./zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/.../zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/x#/../../zorbit2.ini", true, std::nullopt},
        // A bare "%" that the escapes after it make into an escaped dot for a second decoding.
        {"file://C:/Zorbit2/Data/%%32%65%%32%65/zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/%2%65%2%65/zorbit2.ini", true, std::nullopt},
        {"file://C:/Zorbit2/Data/x.html#50%", true, std::nullopt},
        {"file://C:/Zorbit2/Data/předpověď%20dnes.html", true,
         "file://C:/Zorbit2/Data/předpověď%20dnes.html"},
        // Devices, which Windows finds in every folder.
        {"file://C:/Zorbit2/Data/CON", true, std::nullopt},
        {"file://C:/Zorbit2/Data/nul", true, std::nullopt},
        {"file://C:/Zorbit2/Data/LPT1", true, std::nullopt},
        {"file://C:/Zorbit2/Data/COM1.html", true, std::nullopt},
        {"file://C:/Zorbit2/Data/aux.txt", true, std::nullopt},
        {"file://C:/Zorbit2/Data/sub/PRN", true, std::nullopt},
        {"file://C:/Zorbit2/Data/PRN/x.html", true, std::nullopt},
        {"file://C:/Zorbit2/Data/Nul .tar.gz", true, std::nullopt},
        {"file://C:/Zorbit2/Data/c%4Fn.html", true, std::nullopt},
        {"file://C:/Zorbit2/Data/aux?x.html", true, std::nullopt},
        {"file://C:/Zorbit2/Data/conout$", true, std::nullopt},
        {"file://C:/Zorbit2/Data/com¹.txt", true, std::nullopt},
        {"file://C:/Zorbit2/Data/CONFIG.html", true, "file://C:/Zorbit2/Data/CONFIG.html"},
        {"file://C:/Zorbit2/Data/console.htm", true, "file://C:/Zorbit2/Data/console.htm"},
        {"file://C:/Zorbit2/Data/nulla.txt", true, "file://C:/Zorbit2/Data/nulla.txt"},
        {"file://C:/Zorbit2/Data/COM10.html", true, "file://C:/Zorbit2/Data/COM10.html"},
        {"file://C:/Zorbit2/Data/x.aux", true, "file://C:/Zorbit2/Data/x.aux"},
        {"file://C:/Zorbit2/DataX/x.html", true, std::nullopt},
        {"file://C:/Zorbit2/Dat%61/x.html", true, "file://C:/Zorbit2/Dat%61/x.html"},
        {"file://C:/Zorbit2/Dat%E1/x.html", true, std::nullopt},
        {"file://C:/Zorbit2/Data", true, std::nullopt},
        {"file://C:/Zorbit2/Data/", true, std::nullopt},
        {"file://C:/Zorbit2/Data/?x", true, std::nullopt},
        {"file://C:/Zorbit2/Data/#x", true, std::nullopt},
        {"file://C:/Zorbit2/Data/x.html:stream", true, std::nullopt},
        {"file://C:/Zorbit2/Data/D:/x.html", true, std::nullopt},
        {"file://C:Zorbit2/Data/x.html", true, std::nullopt},
        {"file:///C|/Zorbit2/Data/x.html", true, std::nullopt},
        {"file:///%43:/Zorbit2/Data/x.html", true, std::nullopt},
        {"file://D:/Zorbit2/Data/x.html", true, std::nullopt},
        // Network paths carry the user's sign-in to their host.
        {"file://server/C:/Zorbit2/Data/x.html", true, std::nullopt},
        {"file://localhost/C:/Zorbit2/Data/x.html", true, std::nullopt},
        {"file:////server/share/x.html", true, std::nullopt},
        {"file:///%5C%5Cserver/share/x.html", true, std::nullopt},
    };
    // Outside local mode no folder is passed, so every file: address must be refused there.
    for (const auto& c : cases) {
        EXPECT_EQ(paneAddress(c.address, c.localMode ? std::optional(kData) : std::nullopt),
                  c.opened)
            << c.address << (c.localMode ? " (local mode)" : "");
    }
    // The folder as the current directory gives it, at a drive's root too.
    EXPECT_EQ(paneAddress("file:///C:/Data/x.html", "C:\\\\Data"), "file:///C:/Data/x.html");
    // windowsFolder turns forward slashes into backslashes, collapses runs of backslashes and
    // drops a trailing one. So this spelling and the doubled-backslash one both compare as a
    // single drive-root folder.
    EXPECT_EQ(paneAddress("file:///C:/Data/x.html", "C:/Data/"), "file:///C:/Data/x.html");
}

}  // namespace
}  // namespace monitor::pages
