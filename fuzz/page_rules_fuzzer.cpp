// The forecast and webcam pane's rules, fed from the settings, the map page and pwc.ini: the
// lines are a minutes and a seconds text, a link's address, the server text and an address
// that is read as a local one and offered to the pane.
#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/cp1250.h"
#include "common/downloader_address.h"
#include "common/whole_number.h"
#include "fuzz/properties.h"
#include "monitor/pages/page_rules.h"
#include "sys/http_address.h"

namespace {

// Both the exception and the interval are checked against the whole-number parse of the same text:
// seconds for a webcam, minutes otherwise.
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
    // Ticks per unit: a webcam count of 2 seconds should give 2,000, a count of 2 minutes 120,000.
    const unsigned unit = webcam ? 1'000 : 60'000;
    if (*count <= 0) {
        fuzz::require(interval == 0, "no count gives no ticks");
    } else {
        // A count too large for the timer may be capped at the largest unsigned value, which need
        // not be a multiple of the unit.
        fuzz::require(interval == std::numeric_limits<unsigned>::max() || interval % unit == 0,
                      "an interval is whole seconds or minutes, or the timer's longest");
        fuzz::require(interval >= unit, "a count gives at least one unit");
    }
}

// Lengths are compared in code-page bytes: with a server of 3 characters, only a 19-character link
// yields a position, which must be its last two characters.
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
    // The "file:" scheme is matched without regard to case; shorter addresses cannot carry it.
    if (address.size() < 5 || !common::equalsIgnoringCase(address.substr(0, 5), "file:")) {
        fuzz::require(path == address, "a plain path is used as it is");
    } else {
        fuzz::require(path.find('/') == std::string::npos, "a file address gives a Windows path");
    }
}

// Only ASCII letters are lowered, so code-page bytes above 127 stay as they are, whatever the
// locale.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Each part of the path, between backslashes.
bool anyPart(std::string_view path, bool (*test)(std::string_view)) {
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        if (test(path.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// A path, read whole or without its query and fragment, as below the folder.
void requireBelowDataFolder(std::string_view address) {
    // The folder ends in a backslash and the path must be longer than it, so the folder itself is
    // no page.
    constexpr std::string_view kFolder = "c:\\zorbit2\\data\\";
    for (const std::string_view reading :
         {address, address.substr(0, address.find_first_of("?#"))}) {
        std::string path = sys::localPathOfFileAddress(reading);
        std::transform(path.begin(), path.end(), path.begin(), asciiLower);
        fuzz::require(path.size() > kFolder.size() && path.starts_with(kFolder),
                      "a local page lies below the Data folder");
        // A part made only of dots and spaces, such as ".." or ". .", counts as climbing.
        fuzz::require(!anyPart(path,
                               [](std::string_view part) {
                                   return !part.empty() &&
                                          part.find_first_not_of(". ") == std::string_view::npos;
                               }),
                      "a local page's path does not climb");
        // The search starts at index 2, past the drive's colon in "c:", so any later colon fails.
        fuzz::require(path.find(':', 2) == std::string::npos, "a local page names no stream");
    }
}

// The address is offered twice: online with no data folder, and in local mode with one.
void requirePaneAddress(std::string_view address) {
    const std::optional<std::string> web = monitor::pages::paneAddress(address, std::nullopt);
    const std::optional<std::string> local =
        monitor::pages::paneAddress(address, "C:\\Zorbit2\\Data");
    if (web) fuzz::require(local == web, "what the pane opens online it opens in local mode too");
    if (!local) return;
    fuzz::require(std::none_of(local->begin(), local->end(),
                               [](char c) { return static_cast<unsigned char>(c) < ' '; }),
                  "the pane is given no control character");
    // Past this point local is not empty, so schemeOf always gets some text.
    if (local->empty()) {
        fuzz::require(address.empty(), "only the empty address is handed on empty");
        return;
    }
    const std::string scheme = sys::schemeOf(*local);
    // A file address passes only in local mode, unchanged, and below the data folder.
    if (scheme == "file") {
        fuzz::require(!web, "a local page is opened only in local mode");
        fuzz::require(*local == address, "a local page is opened as it is written");
        requireBelowDataFolder(address);
        return;
    }
    fuzz::require(scheme == "http" || scheme == "https", "the pane opens web pages");
    fuzz::require(local == common::webPageAddress(address),
                  "the pane reads a web address as the downloader does");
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
    requirePaneAddress(local);
    return 0;
}
