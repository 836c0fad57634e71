// The forecast and webcam pane's rules, fed from the settings and the map page: the lines
// are a minutes and a seconds text, a link's address, the server text and a local address.
#include <limits>
#include <optional>
#include <string>

#include "common/cp1250.h"
#include "common/whole_number.h"
#include "fuzz/properties.h"
#include "monitor/pages/page_rules.h"

namespace {

void requireRefreshInterval(bool webcam, std::string_view minutes, std::string_view seconds) {
    const std::optional<int> count = common::parseWholeNumber(webcam ? seconds : minutes);
    unsigned interval = 0;
    try {
        interval = monitor::pages::refreshInterval(webcam, minutes, seconds);
    } catch (const common::NotAWholeNumber&) {
        fuzz::require(!count, "only a text that is no whole number is refused");
        return;
    }
    fuzz::require(count.has_value(), "a text that is no whole number is refused");
    const unsigned unit = webcam ? 1'000 : 60'000;
    if (*count <= 0) {
        fuzz::require(interval == 0, "no count gives no ticks");
    } else {
        fuzz::require(interval == std::numeric_limits<unsigned>::max() || interval % unit == 0,
                      "an interval is whole seconds or minutes, or the timer's longest");
        fuzz::require(interval >= unit, "a count gives at least one unit");
    }
}

void requireMapLink(std::string_view address, std::string_view server) {
    const std::optional<std::string> ending = monitor::pages::mapLinkEnding(address, server);
    const std::string link = common::utf8ToCp1250(address);
    fuzz::require(ending.has_value() == (link.size() == common::utf8ToCp1250(server).size() + 16),
                  "a link chooses a thermometer when it is 16 characters longer than the server");
    if (!ending) return;
    const std::string position = common::utf8ToCp1250(*ending);
    fuzz::require(position.size() == 2 && link.ends_with(position),
                  "the position is the link's last two characters");
}

void requireLocalPath(std::string_view address) {
    const std::string path = monitor::pages::localPathOf(address);
    if (address.size() < 5 || !common::equalsIgnoringCase(address.substr(0, 5), "file:")) {
        fuzz::require(path == address, "a plain path is used as it is");
    } else {
        fuzz::require(path.find('/') == std::string::npos, "a file address gives a Windows path");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::textOf(data, size);
    const std::string_view minutes = fuzz::takeLine(rest);
    const std::string_view seconds = fuzz::takeLine(rest);
    const std::string_view link = fuzz::takeLine(rest);
    const std::string_view server = fuzz::takeLine(rest);
    const std::string_view local = rest;

    requireRefreshInterval(false, minutes, seconds);
    requireRefreshInterval(true, minutes, seconds);
    requireMapLink(link, server);
    requireLocalPath(local);
    return 0;
}
