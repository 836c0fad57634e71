/*
 * Exercises IniFile in two ways. Real files in a per-test temporary directory check the bytes on
 * disk and the fallbacks for bad input. The in-memory FlakyStore fails reads or writes on demand,
 * to check that a failed write leaves the former content and that an unreadable file is not read
 * as an empty one.
 */
#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

namespace common {
namespace {

namespace fs = std::filesystem;

class IniFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The random seed and the test name keep tests apart. The removal first clears whatever an
        // earlier run left behind.
        dir_ =
            fs::temp_directory_path() /
            ("ini_file_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name = "settings.ini") const { return (dir_ / name).string(); }

    void writeRaw(const std::string& bytes) const {
        // Binary mode keeps "\r\n" and zero bytes exactly as given.
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    std::string readRaw() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
};

// "yes" is not a number, so StartTep returns whichever fallback is passed. "0x0" reads as zero, so
// Offline is false even with a true fallback.
TEST_F(IniFileTest, TypedReadsFallBackOnAnythingThatIsNotANumber) {
    writeRaw(
        "[Obecne]\r\nStartTep=yes\r\nOffline=0x0\r\nSaveExit=2\r\n"
        "[Main]\r\nOnLineTep=0x03\r\nTimeout=abc\r\n");
    const IniFile ini(path());
    EXPECT_TRUE(ini.readBool("Obecne", "StartTep", true));
    EXPECT_FALSE(ini.readBool("Obecne", "StartTep", false));
    EXPECT_FALSE(ini.readBool("Obecne", "Offline", true));
    EXPECT_TRUE(ini.readBool("Obecne", "SaveExit", false));
    EXPECT_TRUE(ini.readBool("Obecne", "Missing", true));
    EXPECT_EQ(ini.readInteger("Main", "OnLineTep", 0), 3);
    EXPECT_EQ(ini.readInteger("Main", "Timeout", 30), 30);
    EXPECT_EQ(ini.readString("Main", "Timeout", "30"), "abc");
    EXPECT_EQ(ini.readString("Main", "Missing", "neznámo"), "neznámo");
}

// Each call is a separate write. The first creates the file, each new section is appended after a
// blank line, and the last TepInt write updates the existing line. The non-ASCII letters of the
// path are stored as single code-page bytes and read back as UTF-8.
TEST_F(IniFileTest, WritesCreateTheFileInCodePage1250WithCrLf) {
    IniFile ini(path());
    ini.writeString("Main", "TepInt", "30");
    ini.writeInteger("Main", "PocWebCam", -1);
    ini.writeString("ZiskDat", "Gorlan", "C:\\Počasí\\gorlan.exe");
    ini.writeBool("Obecne", "Offline", true);
    ini.writeString("Main", "TepInt", "45");
    EXPECT_EQ(readRaw(),
              "[Main]\r\nTepInt=45\r\nPocWebCam=-1\r\n\r\n"
              "[ZiskDat]\r\nGorlan=C:\\Po\xE8"
              "as\xED\\gorlan.exe\r\n\r\n"
              "[Obecne]\r\nOffline=1\r\n");
    EXPECT_EQ(ini.readString("ZiskDat", "Gorlan", ""), "C:\\Počasí\\gorlan.exe");
    EXPECT_EQ(ini.readInteger("Main", "PocWebCam", 0), -1);
    EXPECT_TRUE(ini.readBool("Obecne", "Offline", false));
}

TEST_F(IniFileTest, AFileThatCannotBeWrittenRaisesTheWriteError) {
    // Both a directory and a path inside a missing directory must fail, with the path in the
    // message.
    for (const std::string& target : {dir_.string(), path("missing-dir/settings.ini")}) {
        IniFile ini(target);
        try {
            ini.writeString("Main", "TepInt", "30");
            ADD_FAILURE() << "no error for " << target;
        } catch (const IniWriteError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + target);
        }
    }
}

TEST_F(IniFileTest, WritingLeavesNothingBesideTheFile) {
    IniFile ini(path());
    ini.write(IniChanges().setString("Main", "TepInt", "30").setBool("Obecne", "Offline", true));
    ini.writeString("Main", "TepInt", "45");
    std::vector<std::string> names;
    // Any temporary or backup file left by a write would show up here beside settings.ini.
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings.ini"});
    EXPECT_EQ(readRaw(), "[Main]\r\nTepInt=45\r\n\r\n[Obecne]\r\nOffline=1\r\n");
}

// Files kept in memory, whose reads or writes can be made to fail as another process
// holding the file would make them.
class FlakyStore final : public FileStore {
public:
    std::optional<std::string> readFile(const std::string& path) override {
        if (unreadable) throw FileReadError(path);
        const auto found = files.find(path);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    bool writeFile(const std::string& path, const std::string& bytes) override {
        // Reports failure without touching the stored bytes, as a write refused by the system
        // would.
        if (unwritable) return false;
        files[path] = bytes;
        return true;
    }

    std::map<std::string, std::string> files;
    bool unreadable = false;
    bool unwritable = false;
};

TEST(IniFileChanges, AreWrittenWholeOrNotAtAll) {
    constexpr char kFormer[] = "[Main]\r\nTepInt=30\r\nPocInt=30\r\n";
    // In the first pass the read works and the write fails. In the second the read throws before
    // anything is written. Both passes must leave kFormer unchanged.
    for (const bool unreadable : {false, true}) {
        FlakyStore store;
        store.files["z.ini"] = kFormer;
        store.unreadable = unreadable;
        store.unwritable = !unreadable;
        IniFile ini("z.ini", store);
        EXPECT_THROW(
            ini.write(
                IniChanges().setString("Main", "TepInt", "5").setString("Main", "PocInt", "5")),
            IniWriteError);
        EXPECT_EQ(store.files["z.ini"], kFormer);
    }

    FlakyStore store;
    store.files["z.ini"] = kFormer;
    IniFile("z.ini", store)
        .write(IniChanges().setString("Main", "PocInt", "5").setInteger("Nove", "N", -2));
    // PocInt is updated in place and the new section is appended after a blank line, all in one
    // write.
    EXPECT_EQ(store.files["z.ini"], "[Main]\r\nTepInt=30\r\nPocInt=5\r\n\r\n[Nove]\r\nN=-2\r\n");
}

TEST(IniFileReads, AFileThatCannotBeReadIsNeverTakenForAMissingOne) {
    FlakyStore store;
    store.files["z.ini"] = "[Main]\r\nProgram=Zorbit2\r\n";
    const IniFile ini("z.ini", store);
    EXPECT_EQ(ini.read().readString("Main", "Program", "Molvik"), "Zorbit2");
    store.unreadable = true;
    try {
        (void)ini.readString("Main", "Program", "Molvik");
        // Reaching this line would mean the read error was taken as a missing file and the
        // fallback returned.
        ADD_FAILURE() << "the default was taken";
    } catch (const FileReadError& error) {
        EXPECT_EQ(std::string(error.what()), "Nelze přečíst soubor z.ini");
    }
}

// None of these contents may throw or yield a value: random bytes, all-zero bytes, a 1 MiB line, a
// file of about 10 MiB, and a key without "=".
TEST_F(IniFileTest, BadInputGivesTheDefaults) {
    std::mt19937 random(1250);
    std::string junk(64 * 1024, '\0');
    for (char& c : junk) c = static_cast<char>(random());
    // The value is cut to 2047 sevens, which is not a whole int, so readInteger must give 30.
    const std::string hugeLine = "[Main]\r\nTepInt=" + std::string(1 << 20, '7');
    std::string bigFile;
    while (bigFile.size() < 10 * 1024 * 1024) bigFile += "[Sekce]\r\nklic=hodnota\r\n";

    for (const std::string& content :
         {junk, std::string(4096, '\0'), hugeLine, bigFile, std::string("[Main]\r\nTepInt")}) {
        writeRaw(content);
        const IniFile ini(path());
        EXPECT_EQ(ini.readString("Obecne", "Server", "fallback"), "fallback");
        EXPECT_EQ(ini.readInteger("Main", "TepInt", 30), 30);
    }
    EXPECT_EQ(IniFile(path("missing.ini")).readString("Main", "TepInt", "30"), "30");
    // A directory given as the file reads as having no keys here, rather than raising
    // FileReadError.
    EXPECT_EQ(IniFile(dir_.string()).readString("Main", "TepInt", "30"), "30");
}

}  // namespace
}  // namespace common
