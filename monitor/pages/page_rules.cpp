#include "monitor/pages/page_rules.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "common/cp1250.h"
#include "common/downloader_address.h"
#include "common/whole_number.h"
#include "sys/http_address.h"

namespace monitor::pages {
namespace {

constexpr long long kMillisecondsPerMinute = 60'000;
constexpr long long kMillisecondsPerSecond = 1'000;
constexpr std::size_t kMapLinkExtra = 16;
constexpr std::size_t kPositionDigits = 2;
constexpr std::string_view kSchemeEnd = "://";

bool isControl(char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; }

// Every "%" begins an escape of a visible ASCII character other than "%", so the decoded
// address holds no "%" and a reader that decodes it again reads the same path. An escaped "%",
// or a bare one that the escapes after it complete ("%%32%65", "%2%65"), would be an escaped
// dot to that reader; an escaped byte beyond ASCII reads as another letter in another code page.
bool escapesArePlain(std::string_view address) {
    for (std::size_t i = 0; i < address.size(); ++i) {
        if (address[i] != '%') continue;
        const auto byte = sys::escapedByte(address, i);
        if (!byte || isControl(*byte) || static_cast<unsigned char>(*byte) > 0x7F || *byte == '%')
            return false;
    }
    return true;
}

// The scheme's slashes, at most one more, then a drive: "file:///C:/" or "file://C:/". A host
// there ("file://server/", "file:////server/", "file://localhost/C:/") makes a network path.
bool namesDrive(std::string_view address) {
    std::string_view rest =
        address.substr(common::schemeNamedBy(address).size() + kSchemeEnd.size());
    if (rest.starts_with('/')) rest.remove_prefix(1);
    return rest.size() >= 3 && common::isAsciiLetter(rest[0]) && rest[1] == ':' &&
           (rest[2] == '/' || rest[2] == '\\');
}

// A folder in Windows form: forward slashes turned, runs of backslashes and a trailing one
// dropped.
std::string windowsFolder(std::string_view folder) {
    std::string path;
    for (char c : folder) {
        if (c == '/') c = '\\';
        if (c != '\\' || path.empty() || path.back() != '\\') path += c;
    }
    if (path.ends_with('\\')) path.pop_back();
    return path;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Windows compares paths without regard to case; beyond ASCII only the same bytes count here.
bool startsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return asciiLower(a) == asciiLower(b); });
}

// Windows opens a device, not a file, for these names in any folder and in any case, whatever
// follows the first dot and with spaces at the name's end ignored: "nul", "COM1.html",
// "aux .txt". The ports come with a superscript digit too (UTF-8 "¹", "²", "³").
bool namesDevice(std::string_view part) {
    std::string_view name = part.substr(0, part.find('.'));
    name = name.substr(0, name.find_last_not_of(' ') + 1);
    constexpr std::string_view kDevices[] = {"con", "prn", "aux", "nul", "conin$", "conout$"};
    if (std::any_of(std::begin(kDevices), std::end(kDevices), [&](std::string_view device) {
            return common::equalsIgnoringCase(name, device);
        }))
        return true;
    constexpr std::size_t kPortLetters = 3;
    if (name.size() <= kPortLetters) return false;
    const std::string_view port = name.substr(0, kPortLetters);
    const std::string_view number = name.substr(kPortLetters);
    return (common::equalsIgnoringCase(port, "com") || common::equalsIgnoringCase(port, "lpt")) &&
           ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') || number == "\u00B9" ||
            number == "\u00B2" || number == "\u00B3");
}

// No part leaves the folder or names anything but a file or folder: a part of only dots and
// spaces is ".." or what Windows trims to it or to ".", and a device is no file of the folder.
bool partsNameFiles(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('\\', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part.find_first_not_of(". ") == std::string_view::npos) return false;
        if (namesDevice(part)) return false;
        start = end + 1;
    }
    return true;
}

// A file below the folder, not the folder itself, through no stream and no part that climbs.
bool isPathBelow(std::string_view path, std::string_view folder) {
    // One colon, the drive's: another names a stream or a second drive.
    return path.size() > folder.size() + 1 && startsWithIgnoringAsciiCase(path, folder) &&
           path[folder.size()] == '\\' && path.find(':', 2) == std::string_view::npos &&
           partsNameFiles(path);
}

bool isFileBelow(std::string_view address, std::string_view dataFolder) {
    if (!common::equalsIgnoringCase(common::schemeNamedBy(address), "file") ||
        !namesDrive(address) || !escapesArePlain(address)) {
        return false;
    }
    const std::string folder = windowsFolder(dataFolder);
    // Read whole, and as a browser that takes "?" and "#" for a query and a fragment does.
    const std::string_view withoutQuery = address.substr(0, address.find_first_of("?#"));
    return isPathBelow(sys::localPathOfFileAddress(address), folder) &&
           isPathBelow(sys::localPathOfFileAddress(withoutQuery), folder);
}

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

std::optional<std::string> paneAddress(std::string_view address,
                                       std::optional<std::string_view> dataFolder) {
    if (std::any_of(address.begin(), address.end(), isControl)) return std::nullopt;
    if (address.empty()) return std::string();
    if (auto page = common::webPageAddress(address)) return page;
    if (dataFolder && isFileBelow(address, *dataFolder)) return std::string(address);
    return std::nullopt;
}

}  // namespace monitor::pages
