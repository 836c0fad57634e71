// The self-update in the tick: the progress of the watched download, the hand-over of a new
// monitor to the downloader, the monitor's own swap of a new downloader, and the refusal of
// anything that its signed manifest does not vouch for.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "monitor/maintenance/maintenance_fixture.h"
#include "sys/fake/fake_signature_check.h"

namespace monitor {
namespace {

using sys::fake::SignedManifest;
using ui::TModalResult;

// The final names the watch reads for a downloaded monitor and a downloaded downloader, as opposed
// to the .part name a file has while it grows.
constexpr char kNewMonitor[] = "C:\\Zorbit2\\zorbit2.new";
constexpr char kNewDownloader[] = "C:\\Zorbit2\\gorlan.new";
// The downloader in place before any update, so a test tells a replaced downloader from a kept one
// by reading this file.
constexpr char kOldDownloaderBytes[] = "old downloader";
// The ending of the discard warning when the downloaded file could be deleted; tests append it to
// the reason they expect.
constexpr char kDiscarded[] = "\nNová verze nebyla nainstalována, stažený soubor byl smazán.";
// Announced in the downloader's record and in acceptMonitor when passed, so a kProgram file of
// this length is complete.
constexpr long long kSize = 4096;

// Every test starts with a known old downloader, and the answers to the modal boxes are queued
// before the record that asks is delivered.
struct Watch : MaintainedMonitor {
    Watch() { monitor.files.writeFile(kDownloaderPath, kOldDownloaderBytes); }

    // Yes to the monitor question; an empty size makes the record fall back to the default of
    // 500000 B, hence the hints ending "z 500000 B".
    void acceptMonitor(const std::string& version, const std::string& size) {
        answer({TModalResult::Yes});
        deliver("1|" + version + "|0|0|" + size + "|0|||NewVer");
    }
    // No to the new monitor, then Yes to the new downloader, whose record announces kSize bytes.
    void acceptDownloader(const std::string& version) {
        answer({TModalResult::No, TModalResult::Yes});
        deliver("1|1.0.2.0|0|0||1|" + version + "|" + std::to_string(kSize) + "|NewVer");
    }
    // What the downloader leaves: the program and, when the server has one, its manifest.
    void arrive(const char* path, const std::string& bytes,
                const std::optional<SignedManifest>& manifest) {
        monitor.files.writeFile(path, bytes);
        // The manifest goes beside the program under the .sig name, whose removal the tests check
        // after a swap or a refusal.
        if (manifest) monitor.files.writeFile(path + std::string(".sig"), manifest->text());
    }
    bool exists(const std::string& path) { return monitor.files.exists(path); }
    // True when the last downloader start carried the hand-over argument the monitor opens the
    // downloader with before it closes.
    bool handedOver() const {
        return !downloaderStarts().empty() && downloaderStarts().back() == "aktpl \\zorbit2.exe";
    }
};

// Exactly kSize bytes, so with a kSize announcement the file is at its expected size as soon as it
// arrives.
const std::string kProgram(kSize, 'p');

// A manifest vouching for kProgram under the given name and version; the refusal cases alter one
// field of it at a time.
SignedManifest signedAs(const char* name, const char* version) {
    return {.name = name, .content = kProgram, .version = version};
}

// None of these is complete: the final name is missing or differs from 500000 B, so the position
// is clamped to the range while the hint shows the raw count.
TEST(SelfUpdate, AnIncompleteDownloadShowsItsProgressAndStaysWatched) {
    // Its size is counted for progress but never makes the file complete, which needs the final
    // name at the expected size.
    const std::string growing = kNewMonitor + std::string(".part");
    const struct {
        std::string file;
        std::optional<long long> bytes;  // nothing: the file does not exist yet
        const char* hint;
        int position;
    } cases[] = {
        {kNewMonitor, std::nullopt, "0 B z 500000 B", 0},
        {kNewMonitor, 499999, "499999 B z 500000 B", 499999},
        {kNewMonitor, 500001, "500001 B z 500000 B", 500000},
        // Still being received under the downloader's partial name, even once all is there.
        {growing, 1234, "1234 B z 500000 B", 1234},
        {growing, 500000, "500000 B z 500000 B", 500000},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.file + " " + test.hint);
        Watch w;
        w.acceptMonitor("1.0.2.0", "");
        if (test.bytes) {
            // The manifest matches the content, so only the name and the size keep these cases
            // incomplete.
            const std::string program(static_cast<std::size_t>(*test.bytes), 'p');
            w.arrive(test.file.c_str(), program,
                     SignedManifest{.name = "zorbit2.exe", .content = program});
        }
        // Three ticks leave the still counter at three at most, far below its limit of 120, so
        // nothing is given up.
        w.ticks(3);
        EXPECT_EQ(w.main.ProgressBar1.Hint(), test.hint);
        EXPECT_EQ(w.main.ProgressBar1.Position(), test.position);
        EXPECT_TRUE(w.main.ProgressBar1.Visible());
        EXPECT_EQ(w.watchedKind(), maintenance::UpdateDownloadKind::NewMonitor);
        EXPECT_FALSE(w.handedOver());
        EXPECT_FALSE(w.monitor.application.Terminated());
    }
}

// The record announces kSize, so the first tick already sees a complete, signed, newer file and
// hands it over.
TEST(SelfUpdate, ACompleteNewMonitorIsHandedToTheDownloaderAndTheMonitorCloses) {
    Watch w;
    w.acceptMonitor("1.0.2.0", std::to_string(kSize));
    w.arrive(kNewMonitor, kProgram, signedAs("zorbit2.exe", "1.0.2.0"));
    w.ticks(1);
    // The first text comes from the record, the other two from the watch's single tick.
    EXPECT_EQ(w.statusTexts,
              (Texts{"Začínám stahovat Zorbit2 1.0.2.0...", "Staženo 100%", "Vypínám Zorbit2..."}));
    EXPECT_EQ(w.monitor.shell.opened.back(), kDownloaderPath);
    EXPECT_TRUE(w.handedOver());
    EXPECT_TRUE(w.monitor.application.Terminated());
    EXPECT_EQ(w.watchedKind(), std::nullopt);
    EXPECT_TRUE(w.exists(kNewMonitor));  // the downloader puts it in place
}

// The first tick finds the file complete and tries the swap; a held file makes each try fail at
// once, and each later tick tries again.
TEST(SelfUpdate, ANewDownloaderReplacesTheOldOneOnceBothLetGo) {
    const struct {
        const char* readings;  // delivered before; nullptr: none yet
        const char* held;      // held for a few ticks; nullptr: nothing is
        const char* statusAfter;
    } cases[] = {
        {"Praha|270|5||Jasno|5||Zpráva serveru|Zítra hezky|", nullptr, "Zpráva serveru"},
        {nullptr, nullptr, ""},
        {nullptr, kDownloaderPath, ""},  // the downloader that fetched the file still runs
        {nullptr, kNewDownloader, ""},   // a virus scanner reads the new file
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.statusAfter << ", held " << (test.held ? test.held : "nothing"));
        Watch w;
        // Delivered readings give the status panel the text that ending the watch restores;
        // without them it goes back to empty.
        if (test.readings) w.deliver(test.readings);
        w.acceptDownloader("1.2.0.0");
        w.arrive(kNewDownloader, kProgram, signedAs("gorlan.exe", "1.2.0.0"));
        if (test.held) {
            w.monitor.files.lock(test.held);
            // Five failed tries stay below the limit of 30, so the old downloader is still in
            // place and the watch goes on.
            w.ticks(5);
            EXPECT_EQ(w.main.StatusBar.PanelText(2), "Aktualizuji program...");
            EXPECT_EQ(w.monitor.files.readFile(kDownloaderPath), kOldDownloaderBytes);
            w.monitor.files.unlock(test.held);
        }
        // The first tick after the release completes the swap and ends the watch without a
        // message.
        w.ticks(1);
        EXPECT_EQ(w.monitor.files.readFile(kDownloaderPath), kProgram);
        EXPECT_FALSE(w.exists(kNewDownloader));
        EXPECT_FALSE(w.exists(kNewDownloader + std::string(".sig")));
        EXPECT_EQ(w.main.StatusBar.PanelText(2), test.statusAfter);
        EXPECT_FALSE(w.main.ProgressBar1.Visible());
        EXPECT_EQ(w.watchedKind(), std::nullopt);
        EXPECT_EQ(w.dialogTexts().size(), 2u);  // the two questions only
    }
}

// Whichever file stays locked, the warning says whether the downloaded file could still be
// deleted: a locked old downloader leaves the new file free to remove.
TEST(SelfUpdate, AnOldDownloaderIsKeptWhenTheSwapNeverSucceeds) {
    const struct {
        const char* held;
        const char* discarded;  // what became of the downloaded file
    } cases[] = {
        {kDownloaderPath, kDiscarded},
        // Still held by a virus scanner, it cannot be deleted either, and the box says so.
        {kNewDownloader, "\nNová verze nebyla nainstalována, stažený soubor nyní nelze smazat."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.held);
        Watch w;
        w.acceptDownloader("1.2.0.0");
        w.arrive(kNewDownloader, kProgram, signedAs("gorlan.exe", "1.2.0.0"));
        w.monitor.files.lock(test.held);
        // The answer to the warning box that discarding the download shows.
        w.answer({TModalResult::OK});
        // Sixty ticks pass the limit of 30 tries, so the download is discarded and the old
        // downloader stays.
        w.ticks(60);
        EXPECT_EQ(w.dialogTexts().back(),
                  "Původní downloader gorlan.exe nelze nahradit novým, zůstává v původní verzi." +
                      std::string(test.discarded));
        EXPECT_EQ(w.monitor.files.readFile(kDownloaderPath), kOldDownloaderBytes);
        EXPECT_FALSE(w.main.ProgressBar1.Visible());
        EXPECT_EQ(w.watchedKind(), std::nullopt);
    }
}

// Growth resets the still counter, so a download is given up only after 120 ticks without change
// short of its expected size.
TEST(SelfUpdate, ADownloadThatStopsGrowingIsGivenUp) {
    Watch w;
    w.acceptMonitor("1.0.2.0", "");
    // No manifest and fewer bytes than the default 500000 B, so this file can never count as
    // complete.
    w.arrive(kNewMonitor, std::string(1000, 'p'), std::nullopt);
    w.ticks(100);
    w.arrive(kNewMonitor, std::string(2000, 'p'), std::nullopt);
    // The first of these ticks sees the new size and resets the counter; the other 118 raise it to
    // 118, one short of giving up, so only the question box has been shown.
    w.ticks(119);
    EXPECT_EQ(w.watchedKind(), maintenance::UpdateDownloadKind::NewMonitor);
    EXPECT_EQ(w.dialogTexts().size(), 1u);

    w.answer({TModalResult::OK});
    // The still tick that reaches 120 falls within these five, and the short size leads to the
    // discard message naming 2000 B.
    w.ticks(5);
    EXPECT_EQ(w.dialogTexts().back(),
              "Stahování nové verze se zastavilo na 2000 B z 500000 B." + std::string(kDiscarded));
    EXPECT_FALSE(w.exists(kNewMonitor));
    EXPECT_FALSE(w.main.ProgressBar1.Visible());
    EXPECT_EQ(w.watchedKind(), std::nullopt);
}

// A test key nobody signs updates with.
constexpr std::array<std::uint8_t, 64> kForeignKey{7};

TEST(SelfUpdate, OnlyASignedNewerAnnouncedProgramIsPutInPlace) {
    const auto withSize = [](SignedManifest manifest, long long size) {
        manifest.size = size;
        return manifest;
    };
    const auto withContent = [](SignedManifest manifest, std::string content) {
        manifest.content = std::move(content);
        return manifest;
    };
    const auto withKey = [](SignedManifest manifest) {
        manifest.key = kForeignKey;
        return manifest;
    };
    const SignedManifest monitorManifest = signedAs("zorbit2.exe", "1.0.2.0");
    const struct {
        const char* name;
        bool downloader;  // else the monitor
        const char* announced;
        std::optional<SignedManifest> manifest;
        const char* refusal;  // nullptr: put in place
    } cases[] = {
        {"valid monitor", false, "1.0.2.0", monitorManifest, nullptr},
        {"valid downloader", true, "1.2.0.0", signedAs("gorlan.exe", "1.2.0.0"), nullptr},
        {"unsigned", false, "1.0.2.0", std::nullopt,
         "Soubor „zorbit2.exe“ nelze ověřit: chybí podepsaný popis."},
        {"foreign key", false, "1.0.2.0", withKey(monitorManifest),
         "Soubor „zorbit2.exe“ nelze ověřit: podpis není platný."},
        {"wrong size", false, "1.0.2.0", withSize(monitorManifest, kSize + 1),
         "Soubor „zorbit2.exe“ nelze ověřit: velikost nesouhlasí."},
        {"wrong hash", false, "1.0.2.0", withContent(monitorManifest, std::string(kSize, 'q')),
         "Soubor „zorbit2.exe“ nelze ověřit: obsah nesouhlasí s podpisem."},
        {"another file", true, "1.2.0.0", signedAs("zorbit2.exe", "1.2.0.0"),
         "Soubor „gorlan.exe“ nelze ověřit: popis patří jinému souboru („zorbit2.exe“)."},
        {"version not announced", false, "1.0.2.0", signedAs("zorbit2.exe", "1.0.3.0"),
         "Soubor „zorbit2.exe“ je podepsán jako verze 1.0.3.0, server ale ohlásil verzi "
         "1.0.2.0."},
        {"monitor downgrade", false, "1.0.0.9", signedAs("zorbit2.exe", "1.0.0.9"),
         "Soubor „zorbit2.exe“ má verzi 1.0.0.9, která není novější než používaná verze "
         "1.0.1.0."},
        {"same downloader", true, "1.1.1.0", signedAs("gorlan.exe", "1.1.1.0"),
         "Soubor „gorlan.exe“ má verzi 1.1.1.0, která není novější než používaná verze "
         "1.1.1.0."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Watch w;
        const char* watched = test.downloader ? kNewDownloader : kNewMonitor;
        if (test.downloader) {
            w.acceptDownloader(test.announced);
        } else {
            w.acceptMonitor(test.announced, std::to_string(kSize));
        }
        // Without a manifest the file never counts as complete and is judged only after 120 ticks
        // without growth, which the 130 ticks cover.
        w.arrive(watched, kProgram, test.manifest);
        // Only a refusal shows a box, so only then is an answer queued.
        if (test.refusal) w.answer({TModalResult::OK});
        // An unsigned file waits for a manifest that never comes.
        w.ticks(test.manifest ? 1 : 130);

        // A new downloader is put in place by the monitor itself, so its content shows success; a
        // new monitor is only handed to the downloader.
        const bool installed = test.downloader
                                   ? w.monitor.files.readFile(kDownloaderPath) == kProgram
                                   : w.handedOver();
        EXPECT_EQ(installed, test.refusal == nullptr);
        EXPECT_EQ(w.watchedKind(), std::nullopt);
        if (!test.refusal) continue;
        EXPECT_EQ(w.dialogTexts().back(), test.refusal + std::string(kDiscarded));
        EXPECT_EQ(w.monitor.backend.dialogs.shown().back().type, ui::TMsgDlgType::Warning);
        EXPECT_FALSE(w.exists(watched));
        EXPECT_FALSE(w.exists(watched + std::string(".sig")));
        // Even a refused monitor leaves the downloader's file untouched.
        EXPECT_EQ(w.monitor.files.readFile(kDownloaderPath), kOldDownloaderBytes);
        // A refusal keeps the monitor running.
        EXPECT_FALSE(w.monitor.application.Terminated());
        EXPECT_FALSE(w.main.ProgressBar1.Visible());
    }
}

}  // namespace
}  // namespace monitor
