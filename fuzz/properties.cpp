/*
 * Shared helpers of the fuzz targets: require ends a run with a named property, textOf and
 * takeLine cut an input into texts, utf8Length checks and counts UTF-8 characters, and
 * percentDecoded undoes percent escapes. utf8Length walks the text with wellFormedCharacterAt,
 * which measures one character at a time, so a single malformed byte anywhere gives no count.
 */
#include "fuzz/properties.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace fuzz {
namespace {

// Continuation bytes have the bit pattern 10xxxxxx.
bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes of the well-formed character at the start of `text`, or 0: the table of
// well-formed byte sequences of the Unicode standard, second bytes narrowed per lead byte.
std::size_t wellFormedCharacterAt(std::string_view text) {
    // The text must not be empty: byte(0) is read unconditionally, and utf8Length calls this only
    // while text remains.
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    // Bounds for the second byte: E0 and F0 raise the low bound against overlong forms, ED lowers
    // the high bound against surrogates, F4 lowers it against code points beyond U+10FFFF;
    // "\xED\xA0\x80" fails because A0 exceeds 9F.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // Reached for continuation bytes, C0, C1 and F5 to FF, none of which starts a character.
        return 0;
    }
    // The size test comes first, so a character cut off at the end of the text is rejected without
    // reading past it.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    // Only the second byte has narrowed bounds; the bytes after it just need to be continuation
    // bytes.
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "Property broken: %s\n", property);
    // Aborting makes libFuzzer treat the input as a crash and keep it, after the message has been
    // printed.
    std::abort();
}

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    // The view aliases the fuzzer's buffer, so it is valid only during the call.
    return {reinterpret_cast<const char*>(data), size};
}

std::string_view takeLine(std::string_view& rest) {
    // Only a line feed splits, so "a\r\nb" gives "a\r" and leaves "b".
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    return line;
}

std::optional<std::size_t> utf8Length(std::string_view text) {
    std::size_t characters = 0;
    while (!text.empty()) {
        const std::size_t length = wellFormedCharacterAt(text);
        // The first malformed character makes the whole text count as malformed; empty text counts
        // 0.
        if (length == 0) return std::nullopt;
        text.remove_prefix(length);
        ++characters;
    }
    return characters;
}

// Examples: "%41%" decodes to "A%", and "%4g" stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        // Since i is below the size, i + 1 is at most the size, so substr is always valid; near
        // the end it yields fewer than two digits.
        const std::string_view digits = text.substr(i + 1, 2);
        if (byte == '%' && digits.size() == 2 &&
            std::isxdigit(static_cast<unsigned char>(digits[0])) &&
            std::isxdigit(static_cast<unsigned char>(digits[1]))) {
            // Two hexadecimal digits give at most 0xFF, so the value fits the byte.
            std::from_chars(digits.data(), digits.data() + 2, byte, 16);
            i += 2;
        }
        decoded += static_cast<char>(byte);
    }
    return decoded;
}

}  // namespace fuzz
