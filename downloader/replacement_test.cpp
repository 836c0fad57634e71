// Replacing a program that has closed itself for the update with its ".new" file.
#include <gtest/gtest.h>

#include <ostream>

#include "downloader/downloader_fixture.h"

namespace downloader {
namespace {

constexpr char kProgram[] = "C:\\Zorbit2\\zorbit2.exe";
constexpr char kOld[] = "C:\\Zorbit2\\zorbit2.old";
constexpr char kNew[] = "C:\\Zorbit2\\zorbit2.new";
constexpr char kNewManifest[] = "C:\\Zorbit2\\zorbit2.new.sig";

class GorlanReplacement : public Gorlan {
protected:
    void SetUp() override {
        files.writeFile(kProgram, "former");
        files.writeFile(kNew, "fresh");
        files.writeFile(kNewManifest, sys::fake::SignedManifest{"zorbit2.exe", "fresh"}.text());
    }
    std::string errorRecord(const char* key) {
        return common::IniFile("C:\\Zorbit2\\gorlan.err", files).readString("Main", key, "<none>");
    }
};

TEST_F(GorlanReplacement, SwapsAndStartsAfterTheWait) {
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "fresh");
    EXPECT_EQ(file(kOld), "former");
    EXPECT_FALSE(files.exists(kNew));
    EXPECT_FALSE(files.exists(kNewManifest));
    EXPECT_EQ(clock.sleeps, (std::vector<int>{1000, 300}));
    EXPECT_EQ(shell.opened, std::vector<std::string>{kProgram});
}

TEST_F(GorlanReplacement, WithoutTheProgramTheNewFileStillTakesItsName) {
    files.remove(kProgram);
    run({"aktpl", "C:\\Zorbit2\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "fresh");
    EXPECT_EQ(shell.opened, std::vector<std::string>{kProgram});
}

TEST_F(GorlanReplacement, TheBackupOfAnEarlierUpdateGivesWay) {
    files.writeFile(kOld, "older still");
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "fresh");
    EXPECT_EQ(file(kOld), "former");
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\gorlan.err"));
    EXPECT_EQ(shell.opened, std::vector<std::string>{kProgram});
}

TEST_F(GorlanReplacement, AHeldBackupBlocksItAndLeavesTheRecord) {
    files.writeFile(kOld, "older still");
    files.lock(kOld);
    clock.dateTimeText = "16.12.2026 8:15:00";
    run({"aktpl", "\\zorbit2.exe"});

    EXPECT_EQ(clock.sleeps.size(), 13u);  // the first second, then twelve attempts
    EXPECT_EQ(file(kProgram), "former");
    EXPECT_EQ(file(kOld), "older still");
    EXPECT_EQ(file(kNew), "fresh");
    EXPECT_EQ(file("C:\\Zorbit2\\gorlan.err"),
              "[Main]\r\nErrorNo=0001\r\nParametry=aktpl \\zorbit2.exe\r\n"
              "ErrorDesc=Nelze prejmenovat soubor: C:\\Zorbit2\\zorbit2.exe na "
              "C:\\Zorbit2\\zorbit2.old\r\n"
              "ErrorDT=16.12.2026 8:15:00\r\n");
}

TEST_F(GorlanReplacement, ALockThatEndsInTimeOnlyDelaysIt) {
    files.lock(kProgram);
    clock.onSleep = [this] {
        if (clock.sleeps.size() == 4) files.unlock(kProgram);
    };
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "fresh");
    EXPECT_EQ(clock.sleeps.size(), 5u);
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\gorlan.err"));
}

TEST_F(GorlanReplacement, AMovedAsideProgramIsNeverLeftWithoutItsName) {
    // The new file stays locked after the program has been moved aside.
    files.lock(kNew);
    clock.onSleep = [this] {
        if (clock.sleeps.size() == 6) files.unlock(kNew);
    };
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "fresh");
    EXPECT_EQ(file(kOld), "former");

    // ...and when it never gives way, the program takes its name back.
    SetUp();
    files.remove(kOld);
    files.lock(kNew);
    clock.onSleep = nullptr;
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "former");
    EXPECT_FALSE(files.exists(kOld));
    EXPECT_EQ(errorRecord("ErrorDesc"),
              "Nelze prejmenovat soubor: C:\\Zorbit2\\zorbit2.new na C:\\Zorbit2\\zorbit2.exe");
}

TEST_F(GorlanReplacement, AnUnverifiedNewFileIsRemovedAndNothingRenamed) {
    files.writeFile(kNew, "tampered");
    run({"aktpl", "\\zorbit2.exe"});
    EXPECT_EQ(file(kProgram), "former");
    EXPECT_FALSE(files.exists(kNew));
    EXPECT_FALSE(files.exists(kNewManifest));
    EXPECT_FALSE(files.exists(kOld));
}

// The monitor closed itself to be replaced: whatever stops the replacement, the former
// program is started again if it is there, and the box says whether it was.
struct RefusalCase {
    const char* name;
    void (*arrange)(sys::fake::MemoryFileSystem& files, sys::fake::FakeClock& clock);
    const char* boxText;
    bool formerStarted;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class GorlanReplacementRefusal : public GorlanReplacement,
                                 public testing::WithParamInterface<RefusalCase> {};

TEST_P(GorlanReplacementRefusal, StartsTheFormerProgramAgainWhenItIsThere) {
    const RefusalCase& c = GetParam();
    c.arrange(files, clock);
    run({"aktpl", "\\zorbit2.exe"});

    if (c.formerStarted) {
        EXPECT_EQ(shell.opened, std::vector<std::string>{kProgram});
        EXPECT_EQ(shell.parameters, std::vector<std::string>{""});
        EXPECT_EQ(file(kProgram), "former");
    } else {
        EXPECT_TRUE(shell.opened.empty());
    }
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{c.boxText, "Gorlan", Icon::Error}}));
}

void tamperWithTheNewFile(sys::fake::MemoryFileSystem& files, sys::fake::FakeClock&) {
    files.writeFile(kNew, "tampered");
}
void holdAnOlderBackup(sys::fake::MemoryFileSystem& files, sys::fake::FakeClock&) {
    files.writeFile(kOld, "older still");
    files.lock(kOld);
}
void holdTheProgram(sys::fake::MemoryFileSystem& files, sys::fake::FakeClock&) {
    files.lock(kProgram);
}
void holdTheNewFile(sys::fake::MemoryFileSystem& files, sys::fake::FakeClock&) { files.lock(kNew); }
void removeTheProgram(sys::fake::MemoryFileSystem& files) { files.remove(kProgram); }

INSTANTIATE_TEST_SUITE_P(
    Refusals, GorlanReplacementRefusal,
    testing::Values(
        RefusalCase{"unverified", tamperWithTheNewFile,
                    "Soubor „zorbit2.exe“ nelze ověřit: velikost nesouhlasí.\n"
                    "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna. "
                    "Soubor byl smazán.",
                    true},
        RefusalCase{
            "older_backup_held", holdAnOlderBackup,
            "Nelze přejmenovat soubor C:\\Zorbit2\\zorbit2.exe na C:\\Zorbit2\\zorbit2.old.\n"
            "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna.",
            true},
        RefusalCase{
            "program_held", holdTheProgram,
            "Nelze přejmenovat soubor C:\\Zorbit2\\zorbit2.exe na C:\\Zorbit2\\zorbit2.old.\n"
            "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna.",
            true},
        RefusalCase{
            "new_file_held", holdTheNewFile,
            "Nelze přejmenovat soubor C:\\Zorbit2\\zorbit2.new na C:\\Zorbit2\\zorbit2.exe.\n"
            "Program nebyl nahrazen. Předchozí verze byla znovu spuštěna.",
            true},
        RefusalCase{"unverified_without_program",
                    [](sys::fake::MemoryFileSystem& files, sys::fake::FakeClock& clock) {
                        removeTheProgram(files);
                        tamperWithTheNewFile(files, clock);
                    },
                    "Soubor „zorbit2.exe“ nelze ověřit: velikost nesouhlasí.\n"
                    "Program nebyl nahrazen. Soubor byl smazán.",
                    false},
        RefusalCase{
            "new_file_held_without_program",
            [](sys::fake::MemoryFileSystem& files, sys::fake::FakeClock& clock) {
                removeTheProgram(files);
                holdTheNewFile(files, clock);
            },
            "Nelze přejmenovat soubor C:\\Zorbit2\\zorbit2.exe na C:\\Zorbit2\\zorbit2.old.\n"
            "Program nebyl nahrazen.",
            false},
        // Moved aside, the program cannot take its name back once its backup is held.
        RefusalCase{
            "program_stuck_as_backup",
            [](sys::fake::MemoryFileSystem& files, sys::fake::FakeClock& clock) {
                holdTheNewFile(files, clock);
                clock.onSleep = [&files] {
                    if (files.exists(kOld)) files.lock(kOld);
                };
            },
            "Nelze přejmenovat soubor C:\\Zorbit2\\zorbit2.new na C:\\Zorbit2\\zorbit2.exe.\n"
            "Program nebyl nahrazen.",
            false}),
    [](const testing::TestParamInfo<RefusalCase>& param) { return param.param.name; });

}  // namespace
}  // namespace downloader
