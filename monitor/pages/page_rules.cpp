#include "monitor/pages/page_rules.h"

#include <algorithm>
#include <limits>

#include "common/cp1250.h"
#include "common/whole_number.h"
#include "sys/http_address.h"

namespace monitor::pages {
namespace {

constexpr long long kMillisecondsPerMinute = 60'000;
constexpr long long kMillisecondsPerSecond = 1'000;
constexpr std::size_t kMapLinkExtra = 16;
constexpr std::size_t kPositionDigits = 2;

}  // namespace

unsigned refreshInterval(bool webcam, std::string_view minutesText, std::string_view secondsText) {
    const long long count = common::toWholeNumber(webcam ? secondsText : minutesText);
    const long long interval = count * (webcam ? kMillisecondsPerSecond : kMillisecondsPerMinute);
    return static_cast<unsigned>(
        std::clamp<long long>(interval, 0, std::numeric_limits<unsigned>::max()));
}

std::optional<std::string> mapLinkEnding(std::string_view address, std::string_view serverText) {
    const std::string link = common::utf8ToCp1250(address);
    if (link.size() != common::utf8ToCp1250(serverText).size() + kMapLinkExtra) return std::nullopt;
    return common::cp1250ToUtf8(std::string_view(link).substr(link.size() - kPositionDigits));
}

std::string localPathOf(std::string_view address) {
    constexpr std::string_view kFileScheme = "file:";
    if (!common::equalsIgnoringCase(address.substr(0, kFileScheme.size()), kFileScheme))
        return std::string(address);
    return sys::localPathOfFileAddress(address);
}

}  // namespace monitor::pages
