/*
 * Checks IniDocument against fixed byte strings. Each read case goes through both the single
 * lookup and the per-section lookup, and both must give the same result. The write tests compare
 * the serialized text byte for byte, including line ends, blank lines and the byte-order mark.
 */
#include "common/ini_document.h"

#include <gtest/gtest.h>

namespace common {
namespace {

// One read rule: a file's bytes, the section and key looked up, and the result, where nullopt
// means the lookup finds nothing.
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Makes gtest report a failing case by its name instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class IniDocumentRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniDocumentRead, FindsWhatTheSystemReaderFinds) {
    const ReadCase& c = GetParam();
    const IniDocument document = IniDocument::parse(c.file);
    EXPECT_EQ(document.find(c.section, c.key), c.expected);
    // The section path keeps its own map of keys, so this line checks that it still follows the
    // same first-match and no-"=" rules as find.
    EXPECT_EQ(document.section(c.section).find(c.key), c.expected) << "read as a section";
}

const std::string kLongValue(3000, 'x');

// Repeats a letter that may take several bytes, so the byte length can differ from the letter
// count: letters("ž", 2047) is 4094 bytes but 2047 letters.
std::string letters(std::string_view letter, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += letter;
    return text;
}

// The last argument names each instance after its case, so every name must be a valid, unique test
// name. The cut cases follow kMaxValueLength. 3000 x's come back as 2047. A UTF-8 value is counted
// in letters, so 2047 two-byte letters are kept whole, and "a" plus 3000 euro signs keeps 2046 of
// them, with no partial letter bytes.
INSTANTIATE_TEST_SUITE_P(
    Rules, IniDocumentRead,
    testing::Values(
        ReadCase{"plain", "[Main]\r\nTepInt=30\r\n", "Main", "TepInt", "30"},
        ReadCase{"names_ignore_case", "[MAIN]\r\ntepint=30\r\n", "main", "TEPINT", "30"},
        ReadCase{"czech_names_ignore_case",
                 "[\x8ELU\x8D]\r\n\xC8"
                 "ERT=1\r\n",
                 "\x9Elu\x9D",
                 "\xE8"
                 "ert",
                 "1"},
        ReadCase{"blanks_and_tabs_trimmed", "  [ Main ]  \r\n\t TepInt \t=\t 30 \t\r\n", "Main",
                 "TepInt", "30"},
        ReadCase{"inner_blanks_kept", "[S]\r\nk=a  b\r\n", "S", "k", "a  b"},
        ReadCase{"double_quotes_removed", "[S]\r\nk=\" a b \"\r\n", "S", "k", " a b "},
        ReadCase{"single_quotes_removed", "[S]\r\nk='x'\r\n", "S", "k", "x"},
        ReadCase{"one_pair_only", "[S]\r\nk=\"\"x\"\"\r\n", "S", "k", "\"x\""},
        ReadCase{"mismatched_quotes_kept", "[S]\r\nk=\"x'\r\n", "S", "k", "\"x'"},
        ReadCase{"lone_quote_kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
        ReadCase{"empty_value", "[S]\r\nk=\r\n", "S", "k", ""},
        ReadCase{"no_equals_sign", "[S]\r\nk\r\n", "S", "k", std::nullopt},
        ReadCase{"first_duplicate_key", "[S]\r\nk=1\r\nk=2\r\n", "S", "k", "1"},
        ReadCase{"first_duplicate_section_only", "[S]\r\na=1\r\n[S]\r\nb=2\r\n", "S", "b",
                 std::nullopt},
        ReadCase{"comment_ignored", "[S]\r\n;k=1\r\nk=2\r\n", "S", "k", "2"},
        ReadCase{"key_before_any_section", "k=1\r\n[S]\r\n", "S", "k", std::nullopt},
        ReadCase{"section_ends_at_next", "[A]\r\n[B]\r\nk=1\r\n", "A", "k", std::nullopt},
        ReadCase{"unclosed_header_is_a_key", "[S]\r\n[T=1\r\n", "S", "[T", "1"},
        ReadCase{"text_after_header", "[S] note\r\nk=1\r\n", "S", "k", "1"},
        ReadCase{"lf_line_ends", "[S]\nk=1\n", "S", "k", "1"},
        ReadCase{"cr_line_ends", "[S]\rk=1\rj=2", "S", "j", "2"},
        ReadCase{"no_final_line_end", "[S]\r\nk=1", "S", "k", "1"},
        ReadCase{"equals_in_value", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
        ReadCase{"zero_byte_cuts_value", std::string("[S]\r\nk=ab\0cd\r\n", 13), "S", "k", "ab"},
        ReadCase{"missing_section", "[S]\r\nk=1\r\n", "T", "k", std::nullopt},
        ReadCase{"utf8_byte_order_mark", "\xEF\xBB\xBF[S]\r\nk=\xC5\xBE\r\n", "S", "k", "\xC5\xBE"},
        ReadCase{"long_value_cut", "[S]\r\nk=" + kLongValue + "\r\n", "S", "k",
                 std::string(2047, 'x')},
        ReadCase{"utf8_value_counted_in_letters",
                 "\xEF\xBB\xBF[S]\r\nk=" + letters("ž", 2047) + "\r\n", "S", "k",
                 letters("ž", 2047)},
        ReadCase{"utf8_long_value_cut_between_letters",
                 "\xEF\xBB\xBF[S]\r\nk=a" + letters("€", 3000) + "\r\n", "S", "k",
                 "a" + letters("€", 2046)}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

// The updated line keeps the key's spelling from the file but drops its blanks, and gets "\r\n"
// while every other line keeps its "\n".
TEST(IniDocumentWrite, UpdatesInPlaceAndKeepsEveryOtherLine) {
    auto document = IniDocument::parse(
        "; settings\n[Main]\n  TEPINT = 30 \n; keep me\nPocInt=30\n\n[Other]\nx=1");
    document.set("main", "tepint", "45");
    EXPECT_EQ(document.serialize(),
              "; settings\n[Main]\nTEPINT=45\r\n; keep me\nPocInt=30\n\n[Other]\nx=1");
}

// The new key goes after the section's last key and before the blank line that ends the section.
TEST(IniDocumentWrite, AppendsANewKeyAtTheEndOfItsSection) {
    auto document = IniDocument::parse("[Main]\r\na=1\r\n\r\n[Other]\r\nx=1\r\n");
    document.set("Main", "b", "2");
    EXPECT_EQ(document.serialize(), "[Main]\r\na=1\r\nb=2\r\n\r\n[Other]\r\nx=1\r\n");
}

// The last line had no line end, so it gets "\r\n" before the blank line and the new section are
// appended.
TEST(IniDocumentWrite, AppendsANewSectionAtTheEndOfTheFile) {
    auto document = IniDocument::parse("[Main]\na=1");
    document.set("Obecne", "Offline", "1");
    EXPECT_EQ(document.serialize(), "[Main]\na=1\r\n\r\n[Obecne]\r\nOffline=1\r\n");

    // In an empty file the section starts the text, with no blank line before it.
    auto empty = IniDocument::parse("");
    empty.set("Main", "TepInt", "30");
    EXPECT_EQ(empty.serialize(), "[Main]\r\nTepInt=30\r\n");
}

// "\r" and "\n" each become one blank, so "\r\n" turns into two. The "[T]" stays inside the value,
// and no section T appears.
TEST(IniDocumentWrite, LineBreaksCannotAddLines) {
    auto document = IniDocument::parse("[S]\r\n");
    document.set("S", "k", "a\r\n[T]\nx=1");
    EXPECT_EQ(document.serialize(), "[S]\r\nk=a  [T] x=1\r\n");
    EXPECT_EQ(document.find("T", "x"), std::nullopt);
}

// A name given with a zero byte ends there, and the blanks before it are not part of it.
TEST(IniDocumentWrite, ANameEndingAtAZeroByteIsFoundAgain) {
    const std::string section("Main\t\0old", 9);
    const std::string key("TepInt \0old", 11);
    auto document = IniDocument::parse("");
    // The written header and key are cut at the zero byte with their trailing tab and blank
    // dropped. find, given the same strings, matches them.
    document.set(section, key, "30");
    EXPECT_EQ(document.serialize(), "[Main]\r\nTepInt=30\r\n");
    EXPECT_EQ(document.find(section, key), "30");
}

// The mark stays in front, and the appended line uses the file's "\r\n".
TEST(IniDocumentWrite, KeepsTheByteOrderMark) {
    auto document = IniDocument::parse("\xEF\xBB\xBF[S]\r\n");
    document.set("S", "k", "v");
    EXPECT_EQ(document.serialize(), "\xEF\xBB\xBF[S]\r\nk=v\r\n");
}

}  // namespace
}  // namespace common
