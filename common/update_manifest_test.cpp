#include "common/update_manifest.h"

#include <gtest/gtest.h>

namespace common {
namespace {

const std::string kSha(64, 'a');
const std::string kSignature = std::string(64, '0') + std::string(62, 'f') + "7e";

// One manifest's lines as text, so that each case spells out only what it changes; an empty
// line is left out.
struct Lines {
    std::string name = "name=zorbit2.exe";
    std::string version = "version=1.0.2.0";
    std::string size = "size=123456";
    std::string sha256 = "sha256=" + kSha;
    std::string signature = "signature=" + kSignature;
    std::string lineEnd = "\n";

    std::string text() const {
        std::string result;
        for (const auto* line : {&name, &version, &size, &sha256, &signature}) {
            if (!line->empty()) result += *line + lineEnd;
        }
        return result;
    }
};

TEST(UpdateManifest, ReadsEveryFieldAndKeepsTheSignedLines) {
    const auto manifest = parseUpdateManifest(Lines{}.text());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->name, "zorbit2.exe");
    EXPECT_EQ(manifest->version, "1.0.2.0");
    EXPECT_EQ(manifest->size, 123456);
    std::array<std::uint8_t, 32> sha{};
    sha.fill(0xaa);
    EXPECT_EQ(manifest->sha256, sha);
    EXPECT_EQ(manifest->signature[0], 0x00);
    EXPECT_EQ(manifest->signature[32], 0xff);
    EXPECT_EQ(manifest->signature[63], 0x7e);
    EXPECT_EQ(manifest->signedText,
              "name=zorbit2.exe\nversion=1.0.2.0\nsize=123456\nsha256=" + kSha + "\n");
}

struct Case {
    const char* name;
    std::string text;
    bool accepted;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class UpdateManifestText : public testing::TestWithParam<Case> {};

TEST_P(UpdateManifestText, AcceptsOnlyTheExactForm) {
    EXPECT_EQ(parseUpdateManifest(GetParam().text).has_value(), GetParam().accepted);
}

std::string withoutLastLineEnd() {
    std::string text = Lines{}.text();
    text.pop_back();
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, UpdateManifestText,
    testing::Values(
        Case{"utf8_name", Lines{.name = "name=počasí.exe"}.text(), true},
        Case{"zero_size", Lines{.size = "size=0"}.text(), true},
        Case{"largest_size", Lines{.size = "size=9223372036854775807"}.text(), true},
        Case{"largest_version", Lines{.version = "version=65535.65535.65535.65535"}.text(), true},
        Case{"crlf", Lines{.lineEnd = "\r\n"}.text(), false},
        Case{"no_last_line_end", withoutLastLineEnd(), false},
        Case{"extra_line", Lines{}.text() + "x=1\n", false},
        Case{"extra_blank_line", Lines{}.text() + "\n", false},
        Case{"byte_order_mark", "\xEF\xBB\xBF" + Lines{}.text(), false},
        Case{"missing_line", Lines{.version = ""}.text(), false},
        Case{"swapped_lines",
             Lines{.name = "version=1.0.2.0", .version = "name=zorbit2.exe"}.text(), false},
        Case{"blank_around_equals", Lines{.name = "name = zorbit2.exe"}.text(), false},
        Case{"upper_case_key", Lines{.name = "Name=zorbit2.exe"}.text(), false},
        Case{"empty_name", Lines{.name = "name="}.text(), false},
        Case{"control_in_name", Lines{.name = "name=a\tb.exe"}.text(), false},
        Case{"three_part_version", Lines{.version = "version=1.0.2"}.text(), false},
        Case{"five_part_version", Lines{.version = "version=1.0.2.0.0"}.text(), false},
        Case{"empty_version_part", Lines{.version = "version=1..2.0"}.text(), false},
        Case{"version_part_too_big", Lines{.version = "version=1.0.65536.0"}.text(), false},
        Case{"version_letters", Lines{.version = "version=1.0.2.0b"}.text(), false},
        Case{"empty_size", Lines{.size = "size="}.text(), false},
        Case{"plus_size", Lines{.size = "size=+1"}.text(), false},
        Case{"negative_size", Lines{.size = "size=-1"}.text(), false},
        Case{"blank_before_size", Lines{.size = "size= 1"}.text(), false},
        Case{"leading_zero_size", Lines{.size = "size=01"}.text(), false},
        Case{"junk_after_size", Lines{.size = "size=1x"}.text(), false},
        Case{"hex_size", Lines{.size = "size=0x10"}.text(), false},
        Case{"size_too_big", Lines{.size = "size=9223372036854775808"}.text(), false},
        Case{"upper_case_hash", Lines{.sha256 = "sha256=" + std::string(64, 'A')}.text(), false},
        Case{"short_hash", Lines{.sha256 = "sha256=" + std::string(62, 'a')}.text(), false},
        Case{"long_hash", Lines{.sha256 = "sha256=" + std::string(66, 'a')}.text(), false},
        Case{"non_hex_signature",
             Lines{.signature = "signature=" + std::string(127, '0') + "g"}.text(), false},
        Case{"short_signature", Lines{.signature = "signature=" + std::string(126, '0')}.text(),
             false},
        Case{"nul_after_signature", Lines{}.text() + std::string(1, '\0'), false},
        Case{"empty", "", false}),
    [](const testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace common
