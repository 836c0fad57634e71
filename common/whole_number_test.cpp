#include "common/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace common {
namespace {

// Settings read "0x" as hexadecimal; delivered records have decimal numbers only.
TEST(WholeNumber, SettingsAndDeliveredRules) {
    constexpr std::nullopt_t none = std::nullopt;
    const std::tuple<const char*, std::optional<int>, std::optional<int>> cases[] = {
        {"30", 30, 30},
        {"+5", 5, 5},
        {"-12", -12, -12},
        {"0", 0, 0},
        {"-0", 0, 0},
        {"007", 7, 7},
        {"0x03", 3, none},
        {"0X1f", 31, none},
        {"0x0", 0, none},
        {"0xFFFFFFFF", -1, none},
        {"2147483647", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"0x", none, none},
        {"0x100000000", none, none},
        {"0x-1", none, none},
        {"-0x5", none, none},
        {"0xg", none, none},
        {"2147483648", none, none},
        {"5.5", none, none},
        {"yes", none, none},
        {"", none, none},
        {"+-5", none, none},
        {"-+5", none, none},
        {"--5", none, none},
        {" 5", none, none},
        {"5 ", none, none},
        {"1e3", none, none},
        {"$10", none, none},
        {"12abc", none, none},
        {"+", none, none},
        {"-", none, none},
    };
    for (const auto& [text, setting, delivered] : cases) {
        EXPECT_EQ(parseWholeNumber(text), setting) << text;
        EXPECT_EQ(parseDecimalWholeNumber(text), delivered) << text;
        if (!setting) {
            EXPECT_THROW(toWholeNumber(text), NotAWholeNumber) << text;
        }
    }
    EXPECT_STREQ(NotAWholeNumber("5.5").what(), "'5.5' is not a valid integer value");
}

}  // namespace
}  // namespace common
