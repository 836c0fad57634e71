// File jobs: the download beside its target with its manifest, the job words, and starting
// only what its manifest vouches for.
#include <gtest/gtest.h>

#include "downloader/downloader_fixture.h"

namespace downloader {
namespace {

TEST_F(Gorlan, FileJobDownloadsWithItsManifestAfterTheWait) {
    http.answer("http://h/gorlan.exe", 200, "program");
    http.answer("http://h/gorlan.exe.sig", 200, "manifest");

    run({"http://h/gorlan.exe", "W", "\\gorlan.new", "das", "250"});

    EXPECT_EQ(clock.sleeps, std::vector<int>{250});
    EXPECT_EQ(file("C:\\Zorbit2\\gorlan.new"), "program");
    EXPECT_EQ(file("C:\\Zorbit2\\gorlan.new.sig"), "manifest");
    EXPECT_EQ(http.requests[0].proxy.mode, sys::HttpProxy::Mode::System);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(Gorlan, FailedDownloadLeavesTheTargetAlone) {
    files.writeFile("C:\\Zorbit2\\x.new", "older");
    files.writeFile("C:\\Zorbit2\\x.new.sig", "older manifest");
    http.answer("http://h/x.exe", 404, "<html>Not Found</html>");
    http.fail("http://h/y.exe", "K serveru „h:80“ se nelze připojit.");

    run({"http://h/x.exe", "W", "\\x.new", "bak", "runme"});
    run({"http://h/y.exe", "W", "\\x.new"});

    EXPECT_EQ(file("C:\\Zorbit2\\x.new"), "older");
    EXPECT_EQ(file("C:\\Zorbit2\\x.new.sig"), "older manifest");
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\x.old"));
    EXPECT_EQ(boxes.shown,
              (std::vector<Box>{
                  {"Soubor „http://h/x.exe“ se nepodařilo stáhnout: server "
                   "odpověděl stavem 404.",
                   "Chyba připojení", Icon::Error},
                  {"K serveru „h:80“ se nelze připojit.", "Chyba připojení", Icon::Error}}));
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(Gorlan, BakKeepsTheFormerFileAndExtRenames) {
    files.writeFile("C:\\Zorbit2\\x.new", "older");
    http.answer("http://h/x.zip", 200, "archive");

    run({"http://h/x.zip", "W", "\\x.new", "bak", "ext", "zip"});

    EXPECT_EQ(file("C:\\Zorbit2\\x.old"), "older");
    EXPECT_EQ(file("C:\\Zorbit2\\x.zip"), "archive");
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\x.new"));
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\x.new.sig"));  // the server had no manifest
}

TEST_F(Gorlan, FileJobWordErrorsEndInTheGorlanBox) {
    http.answer("http://h/x.exe", 200, "program");
    run({"http://h/x.exe", "W", "\\x.new", "das", "pět"});
    run({"http://h/x.exe", "W"});
    EXPECT_EQ(boxes.shown,
              (std::vector<Box>{
                  {"'pět' is not a valid integer value", "Gorlan", Icon::Error},
                  {"Za parametrem W chybí jméno cílového souboru.", "Gorlan", Icon::Error}}));
    EXPECT_TRUE(http.requests.empty());
}

// --- starting what was downloaded -----------------------------------------------------------

TEST_F(Gorlan, RunmeStartsOnlyAVerifiedProgram) {
    http.answer("http://h/kelmar.exe", 200, "kelmar");
    http.answer("http://h/kelmar.exe.sig", 200,
                sys::fake::SignedManifest{"kelmar.exe", "kelmar"}.text());
    run({"http://h/kelmar.exe", "W", "\\Kelmar.exe", "runme"});
    EXPECT_EQ(shell.opened, std::vector<std::string>{"C:\\Zorbit2\\Kelmar.exe"});
    EXPECT_TRUE(boxes.shown.empty());

    shell.opened.clear();
    http.answer("http://h/kelmar.exe", 200, "kelmar, changed on the way");
    run({"http://h/kelmar.exe", "W", "\\Kelmar.exe", "runme"});
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\Kelmar.exe"));
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\Kelmar.exe.sig"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], (Box{"Soubor „kelmar.exe“ nelze ověřit: velikost nesouhlasí.\n"
                                   "Program nebyl spuštěn. Soubor byl smazán.",
                                   "Gorlan", Icon::Error}));
}

TEST_F(Gorlan, RunmeAfterExtStartsTheRenamedFile) {
    http.answer("http://h/x.zip", 200, "program");
    http.answer("http://h/x.zip.sig", 200, sys::fake::SignedManifest{"x.zip", "program"}.text());
    run({"http://h/x.zip", "W", "\\x.new", "runme", "ext", "exe"});
    EXPECT_EQ(shell.opened, std::vector<std::string>{"C:\\Zorbit2\\x.exe"});
    EXPECT_TRUE(files.exists("C:\\Zorbit2\\x.exe.sig"));
}

TEST_F(Gorlan, RunmeNeverDeletesAnOlderFileItDidNotDownload) {
    files.writeFile("C:\\Zorbit2\\x.exe", "user's own");
    http.answer("http://h/x.zip", 200, "program");
    run({"http://h/x.zip", "W", "\\x.new", "runme", "ext", "exe"});
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_EQ(file("C:\\Zorbit2\\x.exe"), "user's own");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Soubor „x.zip“ nelze ověřit: chybí podepsaný popis.\n"
              "Program nebyl spuštěn.");
}

}  // namespace
}  // namespace downloader
