/*
 * Turns downloader addresses into request text and local paths. webAddress adds a missing scheme
 * via schemeOf, cuts off the fragment and hands the rest to escapedForServer, which
 * percent-encodes byte by byte through appendEscaped. localPathOfFileAddress decodes escapes with
 * percentDecoded, which is built on escapedByte, before shaping the Windows path. No state is
 * shared: every function works on its argument alone.
 */
#include "sys/http_address.h"

#include <algorithm>
#include <optional>

#include "common/cp1250.h"
#include "common/downloader_address.h"

namespace sys {
namespace {

using common::isAsciiLetter;

std::optional<int> hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Each valid escape becomes one byte and its two digits are skipped. A "%" not followed by two
// hexadecimal digits is copied as it is, so "100%25%zz%4" decodes to "100%%zz%4".
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const auto byte = escapedByte(text, i)) {
            decoded += *byte;
            i += 2;
            continue;
        }
        decoded += text[i];
    }
    return decoded;
}

void appendEscaped(std::string& to, std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        to += '%';
        to += kDigits[byte >> 4];
        to += kDigits[byte & 0x0F];
    }
}

// A continuation byte (0x80 to 0xBF) counts as 1, so a stray one is escaped on its own and the
// loop still moves on.
std::size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// A letter the code page lacks keeps its UTF-8 bytes: the code page's '?' would end the path.
std::string escapedForServer(std::string_view utf8) {
    std::string escaped;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        // Printable ASCII, "%" included, passes unchanged, so escapes already in the address stay
        // as they were; the blank, controls and DEL are escaped.
        if (byte > 0x20 && byte < 0x7F) {
            escaped += utf8[i++];
            continue;
        }
        // substr stops at the end of the text, so a sequence cut short is escaped as far as it
        // goes, and i advances by what was actually taken.
        const std::string_view letter = utf8.substr(i, utf8SequenceLength(byte));
        const std::string cp1250 = common::utf8ToCp1250(letter);
        appendEscaped(escaped, byte < 0x80 || cp1250 != "?" ? std::string_view(cp1250) : letter);
        i += letter.size();
    }
    return escaped;
}

}  // namespace

std::optional<char> escapedByte(std::string_view text, std::size_t at) {
    // at + 2 must be a valid index, so "%4" at the end of the text is no escape.
    if (at + 2 >= text.size() || text[at] != '%') return std::nullopt;
    const auto high = hexValue(text[at + 1]);
    const auto low = hexValue(text[at + 2]);
    if (!high || !low) return std::nullopt;
    return static_cast<char>(*high * 16 + *low);
}

std::string schemeOf(std::string_view address) {
    std::string lower(common::schemeNamedBy(address));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::string webAddress(std::string_view address) {
    // find gives npos when there is no "#", and substr then keeps the whole address.
    const std::string_view withoutFragment = address.substr(0, address.find('#'));
    const std::string full =
        (schemeOf(address).empty() ? "http://" : "") + std::string(withoutFragment);
    return escapedForServer(full);
}

std::string localPathOfFileAddress(std::string_view address) {
    // Everything after the first ":" is the path. Escapes are decoded before slashes are turned,
    // so an escaped "%2f" also becomes a separator.
    std::string path = percentDecoded(address.substr(address.find(':') + 1));
    std::replace(path.begin(), path.end(), '/', '\\');
    // leading counts the separators before the first name; it is the whole length when the path
    // holds only separators.
    const std::size_t leading = std::min(path.find_first_not_of('\\'), path.size());

    std::string collapsed;
    for (const char c : std::string_view(path).substr(leading)) {
        if (c != '\\' || collapsed.empty() || collapsed.back() != '\\') collapsed += c;
    }
    const bool startsWithDrive =
        collapsed.size() >= 2 && isAsciiLetter(collapsed[0]) && collapsed[1] == ':';
    // "file:///dir" has an empty host and a rooted path; any other run of slashes before a
    // name that is not a drive leaves a host.
    if (startsWithDrive) return collapsed;
    return (leading == 3 ? "\\" : "\\\\") + collapsed;
}

}  // namespace sys
