// Time stamps put into page addresses: the first line is the stamp's format, the rest the
// address with its "§t" places.
#include <string>

#include "fuzz/properties.h"
#include "monitor/pages/time_stamp.h"
#include "sys/fake/recording_services.h"

namespace {

std::size_t placesIn(std::string_view address) {
    std::size_t places = 0;
    for (std::size_t at = address.find("\u00A7"); at != std::string_view::npos;
         at = address.find("\u00A7", at + 1)) {
        const std::string_view after = address.substr(at + 2);
        if (after.starts_with('t') || after.starts_with('T')) ++places;
    }
    return places;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::textOf(data, size);
    const std::string_view format = fuzz::takeLine(rest);
    const std::string_view address = rest;
    // One clock serves every call below, so the stamp for a lone place is the text each place in
    // the address becomes.
    sys::fake::FakeClock clock;

    const std::string stamped = monitor::pages::stampAddress(address, format, clock);
    if (format.empty()) {
        fuzz::require(stamped == address, "without a format the address stays as it is");
        return 0;
    }
    // A lone place stamped with the format gives the stamp text itself.
    const std::string stamp = monitor::pages::stampAddress("\u00A7t", format, clock);
    if (format == "U") {
        fuzz::require(stamp == std::to_string(clock.unixNow), "U stamps the seconds since 1970");
    }
    // Each place is three bytes, the sign and its letter: "a§tb" with stamp "123" becomes "a123b",
    // and 5 + 3 equals 5 + 3.
    fuzz::require(
        stamped.size() + 3 * placesIn(address) == address.size() + stamp.size() * placesIn(address),
        "each place in the address is replaced by the stamp, and nothing else");
    return 0;
}
