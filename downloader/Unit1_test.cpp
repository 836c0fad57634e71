// A start of the downloader: its settings, the boxes without a job, and what counts as an
// address.
#include <gtest/gtest.h>

#include "downloader/downloader_fixture.h"

namespace downloader {
namespace {

TEST_F(Gorlan, EveryStartWritesItsVersionFirst) {
    files.writeFile(kIni, "[Jine]\r\nx=1\r\n");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{}, {"ver"}, {"help"}, {"proxy"}}) {
        files.remove(kIni);
        run(command);
        EXPECT_EQ(setting("Verze"), "1.1.1.0");
    }
    files.writeFile(kIni, "[Jine]\r\nx=1\r\n");
    run({"ver"});
    EXPECT_EQ(file(kIni), "[Jine]\r\nx=1\r\n\r\n[Main]\r\nVerze=1.1.1.0\r\n");
}

TEST_F(Gorlan, UnwritableSettingsEndTheStartWithTheErrorBox) {
    files.makeReadOnly(kIni);
    run({kReadings});
    EXPECT_EQ(
        boxes.shown,
        (std::vector<Box>{{std::string("Unable to write to ") + kIni, "Gorlan", Icon::Error}}));
    EXPECT_TRUE(http.requests.empty());
}

// Many downloaders start at once and share the file: the usual start must not rewrite it,
// and one that cannot read it must not run with the defaults, whose caption finds no
// monitor and so puts the document on the user's clipboard.
TEST_F(Gorlan, SharedSettingsAreWrittenOnlyForANewVersionAndNeverGuessed) {
    constexpr char kCurrent[] = "[Main]\r\nProgram=Zorbit2\r\nVerze=1.1.1.0\r\n";
    files.writeFile(kIni, kCurrent);
    files.lock(kIni);  // readable, not writable: any write would end in the error box
    addMonitor();
    http.answer(kReadings, 200, kRecord);

    run({kReadings});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(file(kIni), kCurrent);
    EXPECT_EQ(windows.received.size(), 1u);

    files.lockAgainstReading(kIni);
    run({kReadings});
    EXPECT_EQ(
        boxes.shown,
        (std::vector<Box>{{std::string("Nelze přečíst soubor ") + kIni, "Gorlan", Icon::Error}}));
    EXPECT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(windows.received.size(), 1u);
    EXPECT_TRUE(clipboard.text.empty());
}

TEST_F(Gorlan, WithoutParametersWarnsUnlessUrlIsSet) {
    run({});
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, "Upozornění");
    EXPECT_EQ(boxes.shown[0].icon, Icon::Error);
    EXPECT_EQ(boxes.shown[0].text,
              "Program Gorlan prosím spouštějte s minimálně jedním parametrem, kterým by měla "
              "být přesná internetová adresa (URL) požadovaného textového souboru.\n\nSeznam "
              "parametrů zobrazíte napsáním \"gorlan help\" (bez uvozovek)");

    boxes.shown.clear();
    files.writeFile(kIni, "[Main]\r\nURL=cokoli\r\n");
    run({});
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(http.requests.empty());
}

TEST_F(Gorlan, VersionAndHelpBoxes) {
    run({"ver"});
    run({"help"});
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0],
              (Box{"Verze: 1.1.1.0\n8. 1. 2005", "Informace o verzi", Icon::Information}));
    EXPECT_EQ(boxes.shown[1].caption, "Nápověda");
    EXPECT_EQ(boxes.shown[1].icon, Icon::Information);
    EXPECT_EQ(boxes.shown[1].text,
              "Seznam parametrů:\n"
              "ver      Zobrazí informaci o verzi\n"
              "help     Zobrazí toto okno\n"
              "nast     Nastavení (zatím jen proxy)\n"
              "proxy   Automatická detekce proxy\n"
              "\n"
              "Ukázky použití:\n"
              "gorlan http://127.0.0.1:8765/soubor.txt W vysledek.txt\n"
              "gorlan http://127.0.0.1:8765/program.zip W program.new runme ext exe bak das 5000\n"
              "Více viz dokument Data/gorlan.html");
}

TEST_F(Gorlan, AnythingElseIsAnAddress) {
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"VER"}, {"Help"}, {"aktpl"}, {"aktpl", "a", "b"}, {"Proxy"}}) {
        http.requests.clear();
        run(command);
        ASSERT_EQ(http.requests.size(), 1u) << command[0];
        EXPECT_EQ(http.requests[0].url, command[0]);
        EXPECT_TRUE(http.requests[0].target.empty());
    }
}

}  // namespace
}  // namespace downloader
