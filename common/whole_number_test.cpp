#include "common/whole_number.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(WholeNumber, FollowsTheSettingsRules) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"30", 30},          {"+5", 5},           {"-12", -12},        {"0", 0},
        {"0x03", 3},         {"0X1f", 31},        {"0x0", 0},          {"0xFFFFFFFF", -1},
        {"2147483647", 2147483647},               {"-2147483648", -2147483647 - 1},
        {"0x", std::nullopt},                     {"0x100000000", std::nullopt},
        {"0x-1", std::nullopt},                   {"0xg", std::nullopt},
        {"2147483648", std::nullopt},             {"5.5", std::nullopt},
        {"yes", std::nullopt},                    {"", std::nullopt},
        {"+-5", std::nullopt},                    {"--5", std::nullopt},
        {"1e3", std::nullopt},                    {"$10", std::nullopt},
        {"12abc", std::nullopt},                  {"+", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseWholeNumber(text), expected) << text;
        if (!expected) {
            EXPECT_THROW(toWholeNumber(text), NotAWholeNumber) << text;
        }
    }
    EXPECT_STREQ(NotAWholeNumber("5.5").what(), "„5.5“ není platné celé číslo.");
}

}  // namespace
}  // namespace common
