#include "monitor/pages/page_rules.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "common/cp1250.h"
#include "common/whole_number.h"

namespace monitor::pages {
namespace {

constexpr long long kMillisecondsPerMinute = 60'000;
constexpr long long kMillisecondsPerSecond = 1'000;
constexpr std::size_t kMapLinkExtra = 16;
constexpr std::size_t kPositionDigits = 2;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
            hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

unsigned refreshInterval(bool webcam, std::string_view minutesText,
                         std::string_view secondsText) {
    const long long count = common::toWholeNumber(webcam ? secondsText : minutesText);
    const long long interval =
        count * (webcam ? kMillisecondsPerSecond : kMillisecondsPerMinute);
    return static_cast<unsigned>(
        std::clamp<long long>(interval, 0, std::numeric_limits<unsigned>::max()));
}

std::optional<std::string> mapLinkEnding(std::string_view address, std::string_view serverText) {
    const std::string link = common::utf8ToCp1250(address);
    if (link.size() != common::utf8ToCp1250(serverText).size() + kMapLinkExtra) return std::nullopt;
    return common::cp1250ToUtf8(std::string_view(link).substr(link.size() - kPositionDigits));
}

std::string localPathOf(std::string_view address) {
    if (!startsWithIgnoringCase(address, "file:")) return std::string(address);
    std::string_view rest = address.substr(5);
    // "file:///C:/x", "file://C:/x" and "file:C:/x" all name C:\x.
    while (rest.starts_with('/')) rest.remove_prefix(1);
    std::string path = percentDecoded(rest);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace monitor::pages
