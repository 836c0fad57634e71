// Addresses as the downloader is given them: the first line is an address, the rest another
// one for a file:// reading.
#include <algorithm>
#include <string>

#include "fuzz/properties.h"
#include "sys/http_address.h"

namespace {

// The first character is checked on its own as a letter.
bool isLowerSchemeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

void requireScheme(std::string_view address) {
    const std::string scheme = sys::schemeOf(address);
    if (scheme.empty()) return;
    fuzz::require(std::all_of(scheme.begin(), scheme.end(), isLowerSchemeCharacter) &&
                      scheme.front() >= 'a' && scheme.front() <= 'z',
                  "a scheme is a lower-case letter and scheme characters");
    // The scheme's length has to end exactly where "://" starts in the address given.
    fuzz::require(address.substr(scheme.size()).starts_with("://"), "a scheme ends at \"://\"");
}

void requireWebAddress(std::string_view address) {
    const std::string web = sys::webAddress(address);
    fuzz::require(std::all_of(web.begin(), web.end(), [](char c) { return c > ' ' && c < 0x7F; }),
                  "an address for the server holds only visible ASCII");
    fuzz::require(web.find('#') == std::string::npos, "an address for the server has no fragment");
    const std::string scheme = sys::schemeOf(address);
    fuzz::require(sys::schemeOf(web) == (scheme.empty() ? "http" : scheme),
                  "an address for the server names its scheme, http unless given");

    // ASCII, and no escapes of its own: decoding gives back the address.
    const std::string_view sent = address.substr(0, address.find('#'));
    if (std::all_of(sent.begin(), sent.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80 && c != '%'; })) {
        fuzz::require(
            fuzz::percentDecoded(web) == (scheme.empty() ? "http://" : "") + std::string(sent),
            "an ASCII address's escapes decode to the address");
    }
}

void requireLocalPath(std::string_view address) {
    const std::string path = sys::localPathOfFileAddress(address);
    fuzz::require(path.find('/') == std::string::npos, "a local path has no slash");
    // The search starts at 1 so a network path's leading pair passes, as in "\\srv\share", while
    // "C:\a\\b" fails.
    fuzz::require(path.find("\\\\", 1) == std::string::npos,
                  "a local path doubles no backslash but a network path's first");
    const bool drive = path.size() >= 2 && path[1] == ':';
    fuzz::require(drive || path.starts_with('\\'), "a local path is rooted, at a drive or not");
}

}  // namespace

// The first line is checked as a web address, and what follows it as a file address.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::textOf(data, size);
    const std::string_view address = fuzz::takeLine(rest);
    requireScheme(address);
    requireWebAddress(address);
    requireLocalPath(rest);
    return 0;
}
