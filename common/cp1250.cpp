/*
 * Converts between CP1250 bytes and UTF-8 through a table for the bytes from 0x80 up, since bytes
 * below 0x80 are the same in both. Going to CP1250, a validating decoder reads one code point at a
 * time, a linear search of the table finds its byte, and a miss or a malformed sequence becomes
 * '?'. The same decoder counts characters for utf8PrefixLength. Case folding works on CP1250
 * bytes, so equalsIgnoringCase converts both texts first.
 */
#include "common/cp1250.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace common {
namespace {

// Entry i holds the code point of byte 0x80 + i; utf8ToCp1250 searches it from the front, so the
// first equal entry gives the byte.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Chooses one to four bytes by range; e.g. 0xE9 is below 0x800, so it takes two bytes: 0xC0 | 3 =
// 0xC3 and 0x80 | 0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Above every code point, so it equals no ASCII value or table entry and utf8ToCp1250 writes '?'
// for it.
constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes one UTF-8 sequence at text[pos] and advances pos past it; overlong forms,
// surrogates and truncated sequences are malformed.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    // The lead byte is consumed first, so even a malformed lead moves pos on by one and the
    // callers' loops always progress.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t code = 0;
    // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above matches none of the
    // three patterns and is malformed.
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        code = lead & 0x07;
    } else {
        return kMalformed;
    }
    for (int i = 0; i < length; ++i) {
        if (pos >= text.size()) return kMalformed;
        const auto next = static_cast<unsigned char>(text[pos]);
        // Returns without consuming the byte that is no continuation, so it is read again as the
        // next lead; "a\xC3" thus gives 'a' and then one '?'.
        if ((next & 0xC0) != 0x80) return kMalformed;
        code = (code << 6) | (next & 0x3F);
        ++pos;
    }
    // The least code point each length may carry; anything smaller is overlong, e.g. C0 AF gives
    // 0x2F, below 0x80.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kMalformed;
    }
    return code;
}

}  // namespace

std::string cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() * 2);
    for (const char c : cp1250) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]});
    }
    return out;
}

std::string utf8ToCp1250(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t code = nextCodePoint(utf8, pos);
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        const auto found = std::find(kHighHalf.begin(), kHighHalf.end(), code);
        out +=
            found == kHighHalf.end() ? '?' : static_cast<char>(0x80 + (found - kHighHalf.begin()));
    }
    return out;
}

std::size_t utf8PrefixLength(std::string_view utf8, std::size_t characters) {
    std::size_t pos = 0;
    // Stops at the end of the text when it has fewer characters, and counts each malformed
    // sequence as one, e.g. "a\xFFz" with 2 characters gives 2 bytes.
    for (std::size_t counted = 0; counted < characters && pos < utf8.size(); ++counted) {
        nextCodePoint(utf8, pos);
    }
    return pos;
}

unsigned char cp1250ToLower(unsigned char byte) {
    // 0xD7 is left out of the 0xC0 to 0xDE block, as the tests expect it unchanged.
    if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 0x20);
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<unsigned char>(byte + 0x20);
    switch (byte) {
        case 0x8A:
        case 0x8C:
        case 0x8D:
        case 0x8E:
        case 0x8F:  // Š Ś Ť Ž Ź
            return static_cast<unsigned char>(byte + 0x10);
        case 0xA3:
            return 0xB3;  // Ł
        case 0xA5:
            return 0xB9;  // Ą
        case 0xAA:
            return 0xBA;  // Ş
        case 0xAF:
            return 0xBF;  // Ż
        case 0xBC:
            return 0xBE;  // Ľ
        default:
            return byte;
    }
}

bool equalsIgnoringCase(std::string_view utf8a, std::string_view utf8b) {
    // Converting first makes every character outside the code page a '?', so such characters
    // compare equal to each other and to '?'.
    const std::string a = utf8ToCp1250(utf8a);
    const std::string b = utf8ToCp1250(utf8b);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return cp1250ToLower(static_cast<unsigned char>(x)) ==
               cp1250ToLower(static_cast<unsigned char>(y));
    });
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace common
