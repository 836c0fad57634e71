/*
 * Checks getField on empty fields between and around separators, fields past the end, and n of
 * zero or below.
 */
#include "common/fields.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(Fields, SplitAtEverySeparator) {
    const std::tuple<const char*, int, const char*> cases[] = {
        {"1||3", 1, "1"}, {"1||3", 2, ""},   {"1||3", 3, "3"}, {"1||3", 4, ""},
        {"", 1, ""},      {"abc", 1, "abc"}, {"abc", 2, ""},   {"a|b", 0, ""},
        {"a|b", -1, ""},  {"|x|", 1, ""},    {"|x|", 2, "x"},  {"|x|", 3, ""},
    };
    for (const auto& [text, n, expected] : cases) {
        EXPECT_EQ(getField(text, '|', n), expected) << text << " field " << n;
    }
    // Any character can separate, here a colon.
    EXPECT_EQ(getField("myproxy:3128:x", ':', 2), "3128");
}

}  // namespace
}  // namespace common
