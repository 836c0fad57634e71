#include "common/update_manifest.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <span>

namespace common {
namespace {

// The value of the next line if it starts with `prefix`; the line is consumed either way.
std::optional<std::string_view> takeField(std::string_view& rest, std::string_view prefix) {
    const auto end = rest.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (!line.starts_with(prefix)) return std::nullopt;
    return line.substr(prefix.size());
}

// Plain digits only: no sign, blank or leading zero, so that one number has one spelling.
std::optional<unsigned long long> parseDecimal(std::string_view text, unsigned long long max) {
    if (text.size() > 1 && text.front() == '0') return std::nullopt;
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > max) {
        return std::nullopt;
    }
    return value;
}

// Four parts of 0-65535, as in the programs' version resources.
bool isVersion(std::string_view text) {
    constexpr int kParts = 4;
    for (int part = 0; part < kParts; ++part) {
        const auto dot = text.find('.');
        const bool last = part == kParts - 1;
        if ((dot == std::string_view::npos) != last) return false;
        if (!parseDecimal(text.substr(0, dot), 65535)) return false;
        text.remove_prefix(last ? text.size() : dot + 1);
    }
    return true;
}

bool isFileName(std::string_view text) {
    return !text.empty() && std::ranges::none_of(text, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

int lowerHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool parseHex(std::string_view hex, std::span<std::uint8_t> bytes) {
    if (hex.size() != bytes.size() * 2) return false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = lowerHexDigit(hex[2 * i]);
        const int low = lowerHexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

}  // namespace

std::optional<UpdateManifest> parseUpdateManifest(std::string_view text) {
    std::string_view rest = text;
    const auto name = takeField(rest, "name=");
    const auto version = takeField(rest, "version=");
    const auto size = takeField(rest, "size=");
    const auto sha256 = takeField(rest, "sha256=");
    const std::string_view signedText = text.substr(0, text.size() - rest.size());
    const auto signature = takeField(rest, "signature=");
    if (!name || !version || !size || !sha256 || !signature || !rest.empty()) return std::nullopt;

    UpdateManifest manifest;
    const auto sizeValue =
        parseDecimal(*size, static_cast<unsigned long long>(std::numeric_limits<long long>::max()));
    if (!isFileName(*name) || !isVersion(*version) || !sizeValue ||
        !parseHex(*sha256, manifest.sha256) || !parseHex(*signature, manifest.signature)) {
        return std::nullopt;
    }
    manifest.name = *name;
    manifest.version = *version;
    manifest.size = static_cast<long long>(*sizeValue);
    manifest.signedText = signedText;
    return manifest;
}

}  // namespace common
