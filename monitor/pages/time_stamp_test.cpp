/*
 * Checks stampAddress against a fake clock with a fixed local time and Unix second count, so the
 * expected stamps are exact.
 */
#include "monitor/pages/time_stamp.h"

#include <gtest/gtest.h>

#include <tuple>

#include "sys/fake/recording_services.h"

namespace monitor::pages {
namespace {

TEST(StampAddress, ReplacesEveryPlaceholderWithTheStampOfTheFormat) {
    sys::fake::FakeClock clock;
    clock.localNow = sys::localDateTime(2026, 3, 9, 7, 4, 5);
    clock.unixNow = 1'773'036'245;
    // A lower-case "u" is treated as a pattern, not as Unix seconds. In "§tt" with a quoted "§t"
    // format, the stamp text "§t" is put in but not scanned again, so the result is "§tt".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://cam.cz/snap.jpg?§t", "U", "http://cam.cz/snap.jpg?1773036245"},
        {"http://meteo.cz/§t/mapa.png", "yyyymmdd", "http://meteo.cz/20260309/mapa.png"},
        {"http://cam.cz/§t.jpg", "", "http://cam.cz/§t.jpg"},
        {"a§Tb§tc", "hhnn", "a0704b0704c"},
        {"http://cam.cz/§t", "u", "http://cam.cz/u"},
        {"http://cam.cz/img.jpg", "U", "http://cam.cz/img.jpg"},
        {"§§t §x §", "U", "§1773036245 §x §"},
        {"§tt", "'§t'", "§tt"},
        {"", "U", ""},
    };
    for (const auto& [addressTemplate, format, expected] : cases)
        EXPECT_EQ(stampAddress(addressTemplate, format, clock), expected)
            << addressTemplate << " with " << format;
}

}  // namespace
}  // namespace monitor::pages
