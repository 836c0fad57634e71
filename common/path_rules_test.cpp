#include "common/path_rules.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(PathRules, LeadingBackslashMeansTheCurrentDirectory) {
    EXPECT_EQ(applyTargetPathRule("\\zorbit2.new", "C:\\Apps"), "C:\\Apps\\zorbit2.new");
    EXPECT_EQ(applyTargetPathRule("Data\\tpl.ini", "C:\\Apps"), "Data\\tpl.ini");
    EXPECT_EQ(applyTargetPathRule("C:\\Apps\\zorbit2.exe", "D:\\"), "C:\\Apps\\zorbit2.exe");
}

TEST(PathRules, ExtensionIsReplacedFromTheLastDotOfTheFileName) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\Apps\\zorbit2.exe", ".old", "C:\\Apps\\zorbit2.old"},
        {"Data\\tpl.ini", ".old", "Data\\tpl.old"},
        {"My File.txt", ".old", "My File.old"},
        {"archive.tar.gz", ".old", "archive.tar.old"},
        {"C:\\my.dir\\readme", ".old", "C:\\my.dir\\readme.old"},
        {"x.new", "..exe", "x..exe"},
        {"noext", ".new", "noext.new"},
    };
    for (const auto& [path, extension, expected] : cases) {
        EXPECT_EQ(withExtension(path, extension), expected) << path;
    }
}

TEST(PathRules, FileNames) {
    EXPECT_EQ(fileNameOf("C:\\Apps\\zorbit2.exe"), "zorbit2.exe");
    EXPECT_EQ(fileNameOf("zorbit2.exe"), "zorbit2.exe");
    EXPECT_EQ(fileNameOfUrl("http://127.0.0.1:8765/soft/kelmar.exe?x=1"), "kelmar.exe");
    EXPECT_EQ(fileNameOfUrl("http://host//gorlan.exe"), "gorlan.exe");
    EXPECT_EQ(fileNameOfUrl("http://host"), "");
    EXPECT_EQ(fileNameOfUrl("host/dir/x.zip"), "x.zip");
}

}  // namespace
}  // namespace common
