#include "common/downloader_address.h"

#include <algorithm>

#include "common/command_line.h"
#include "common/cp1250.h"
#include "common/whole_number.h"

namespace common {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr std::string_view kDefaultScheme = "http://";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSchemeCharacter(char c) {
    return isAsciiLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.';
}

bool isHostCharacter(char c) {
    return isAsciiLetter(c) || isDigit(c) || c == '-' || c == '_' || c == '.';
}

bool isWebScheme(std::string_view scheme) {
    return equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https");
}

// What follows the scheme's "://": a web address without a host would let the rest of the
// text decide where the request goes.
bool hasHost(std::string_view rest) { return !rest.empty() && rest.find_first_of("/?#") != 0; }

// An address without a scheme is taken for a host only when it plainly begins with one: a
// name, then a port if any, then the end or the path, query or fragment. A colon followed by
// anything but digits ("C:\x", "file:x", "javascript:...") and a backslash are no host's.
bool beginsWithHost(std::string_view address) {
    const std::string_view authority = address.substr(0, address.find_first_of("/?#"));
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) return false;
    if (colon == std::string_view::npos) return true;
    constexpr std::size_t kLongestPort = 5;
    constexpr int kHighestPort = 65535;
    const std::string_view port = authority.substr(colon + 1);
    const std::optional<int> number = parseDecimalWholeNumber(port);
    return port.size() <= kLongestPort && std::all_of(port.begin(), port.end(), isDigit) &&
           number && *number <= kHighestPort;
}

// A file address must name a drive of this computer ("file:///C:/" or "file://C:/"): one that
// names a host is a network path, and opening one sends the user's sign-in to that host.
bool namesLocalDrive(std::string_view rest) {
    if (rest.starts_with('/')) rest.remove_prefix(1);
    return rest.size() >= 2 && isAsciiLetter(rest[0]) && rest[1] == ':';
}

bool isLocalFileAddress(std::string_view address) {
    const std::string_view scheme = schemeNamedBy(address);
    return equalsIgnoringCase(scheme, "file") &&
           namesLocalDrive(address.substr(scheme.size() + kSchemeEnd.size()));
}

// The blanks of the downloader's command line and the quote that joins words.
bool splitsCommandLine(char c) { return isCommandLineBlank(c) || c == '"'; }

}  // namespace

std::string_view schemeNamedBy(std::string_view address) {
    const auto end = std::find_if_not(address.begin(), address.end(), isSchemeCharacter);
    const std::string_view scheme =
        address.substr(0, static_cast<std::size_t>(end - address.begin()));
    if (scheme.empty() || !isAsciiLetter(scheme.front()) ||
        !address.substr(scheme.size()).starts_with(kSchemeEnd)) {
        return {};
    }
    return scheme;
}

std::optional<std::string> webPageAddress(std::string_view address) {
    const std::string_view scheme = schemeNamedBy(address);
    if (scheme.empty()) {
        if (!beginsWithHost(address)) return std::nullopt;
        return std::string(kDefaultScheme) + std::string(address);
    }
    if (!isWebScheme(scheme) || !hasHost(address.substr(scheme.size() + kSchemeEnd.size())))
        return std::nullopt;
    return std::string(address);
}

std::optional<std::string> downloaderArgument(std::string_view address, AllowedSchemes allowed) {
    std::optional<std::string> checked = webPageAddress(address);
    if (!checked && allowed == AllowedSchemes::WebAndLocalFiles && isLocalFileAddress(address))
        checked = std::string(address);
    if (!checked) return std::nullopt;

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string argument;
    for (const char c : *checked) {
        if (!splitsCommandLine(c)) {
            argument += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        argument += '%';
        argument += kHexDigits[byte >> 4];
        argument += kHexDigits[byte & 0x0F];
    }
    return argument;
}

}  // namespace common
