#include "common/cp1250.h"

#include <gtest/gtest.h>

namespace common {
namespace {

constexpr std::string_view kPangramUtf8 = "Příliš žluťoučký kůň úpěl ďábelské ódy";
constexpr std::string_view kPangramCp1250 =
    "P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1"
    "belsk\xE9 \xF3"
    "dy";

TEST(Cp1250, CzechTextConvertsBothWays) {
    EXPECT_EQ(cp1250ToUtf8(kPangramCp1250), kPangramUtf8);
    EXPECT_EQ(utf8ToCp1250(kPangramUtf8), kPangramCp1250);
}

TEST(Cp1250, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    EXPECT_EQ(utf8ToCp1250(cp1250ToUtf8(all)), all);
}

TEST(Cp1250, WhatTheCodePageLacksBecomesAQuestionMark) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"中", "?"},            // not in the code page
        {"a\xC3", "a?"},        // truncated sequence
        {"\xC0\xAF", "?"},      // overlong slash
        {"\xED\xA0\x80", "?"},  // surrogate
        {"\xFF", "?"},          // not UTF-8 at all
        {"€ §", "\x80 \xA7"},   // mapped, for contrast
    };
    for (const auto& [utf8, expected] : cases) EXPECT_EQ(utf8ToCp1250(utf8), expected) << utf8;
}

TEST(Cp1250, Utf8PrefixKeepsLettersWhole) {
    struct Case {
        std::string_view utf8;
        std::size_t characters;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"\xE2\x82z", 1, 2},  // a cut sequence is one character, as one '?'
        {"a\xFFz", 2, 2},     // so is a byte that begins none
        {"žluť", 2, 3},      {"a€b", 2, 4}, {"ab", 5, 2}, {"", 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf8PrefixLength(c.utf8, c.characters), c.bytes) << c.utf8 << " " << c.characters;
}

TEST(Cp1250, LowerCaseFoldsCzechLetters) {
    std::string folded;
    for (const char c : std::string_view("\x8ELU\x8DOU\xC8K\xDD\xD7")) {  // ŽLUŤOUČKÝ×
        folded += static_cast<char>(cp1250ToLower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(folded, "\x9Elu\x9Dou\xE8k\xFD\xD7");  // žluťoučký×: the sign has no case
    EXPECT_TRUE(equalsIgnoringCase("ŽLUŤOUČKÝ Kůň", "žluťoučký KŮŇ"));
    EXPECT_FALSE(equalsIgnoringCase("Pocasi", "Pocasi "));
}

}  // namespace
}  // namespace common
