#include "common/downloader_address.h"

#include "common/command_line.h"
#include "common/cp1250.h"

namespace common {
namespace {

constexpr std::string_view kSchemeEnd = "://";

bool isAllowedScheme(std::string_view scheme, AllowedSchemes allowed) {
    return equalsIgnoringCase(scheme, "http") || equalsIgnoringCase(scheme, "https") ||
           (allowed == AllowedSchemes::WebAndLocalFiles && equalsIgnoringCase(scheme, "file"));
}

// A web address without a host would let the rest of the text decide where the request goes.
bool hasHost(std::string_view rest) { return !rest.empty() && rest.find_first_of("/?#") != 0; }

// A file address must name a drive of this computer ("file:///C:/" or "file://C:/"): one that
// names a host is a network path, and opening one sends the user's sign-in to that host.
bool namesLocalDrive(std::string_view rest) {
    if (rest.starts_with('/')) rest.remove_prefix(1);
    return rest.size() >= 2 && isAsciiLetter(rest[0]) && rest[1] == ':';
}

bool namesPlace(std::string_view scheme, std::string_view rest) {
    return equalsIgnoringCase(scheme, "file") ? namesLocalDrive(rest) : hasHost(rest);
}

// The blanks of the downloader's command line and the quote that joins words.
bool splitsCommandLine(char c) { return isCommandLineBlank(c) || c == '"'; }

}  // namespace

std::optional<std::string> downloaderArgument(std::string_view address, AllowedSchemes allowed) {
    const std::size_t schemeEnd = address.find(kSchemeEnd);
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    const std::string_view scheme = address.substr(0, schemeEnd);
    const std::string_view rest = address.substr(schemeEnd + kSchemeEnd.size());
    if (!isAllowedScheme(scheme, allowed) || !namesPlace(scheme, rest)) return std::nullopt;

    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string argument;
    for (const char c : address) {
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
