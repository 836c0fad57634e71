#include "monitor/pages/page_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace monitor::pages {
namespace {

TEST(PageRules, TheIntervalCountsMinutesOrSecondsWithinWhatTheTimerHolds) {
    EXPECT_EQ(refreshInterval(false, "30", "x"), 1'800'000u);
    EXPECT_EQ(refreshInterval(true, "x", "30"), 30'000u);
    EXPECT_EQ(refreshInterval(true, "", "0"), 0u);
    EXPECT_EQ(refreshInterval(true, "", "-5"), 0u);
    EXPECT_EQ(refreshInterval(false, "99999", ""), std::numeric_limits<unsigned>::max());
    EXPECT_THROW(refreshInterval(false, "půl", "30"), std::runtime_error);
}

TEST(PageRules, LocalAddressesNameFiles) {
    EXPECT_EQ(localPathOf("file:///C:/Zorbit2/Data/a%20b.html"), "C:\\Zorbit2\\Data\\a b.html");
    EXPECT_EQ(localPathOf("file://C:/Data/x.html"), "C:\\Data\\x.html");
    EXPECT_EQ(localPathOf("C:\\Data\\x.html"), "C:\\Data\\x.html");
    EXPECT_EQ(localPathOf("FILE:C:/x%zz"), "C:\\x%zz");
}

TEST(PageRules, AMapLinkIsSixteenCharactersLongerThanTheServer) {
    EXPECT_EQ(mapLinkEnding("http://s/mapa.php?zorb=07", "http://s/"), "07");
    EXPECT_EQ(mapLinkEnding("http://s/mapa.php?zorb=7", "http://s/"), std::nullopt);
    // Characters, not UTF-8 bytes: "ž" is one character of the code page.
    EXPECT_EQ(mapLinkEnding("http://ž/mapa.php?zorb=12", "http://ž/"), "12");
}

}  // namespace
}  // namespace monitor::pages
