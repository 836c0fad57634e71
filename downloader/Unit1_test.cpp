#include "downloader/Unit1.h"

#include <gtest/gtest.h>

#include "common/ini_file.h"
#include "sys/fake/fake_http.h"
#include "sys/fake/fake_registry.h"
#include "sys/fake/fake_signature_check.h"
#include "sys/fake/fake_windows.h"
#include "sys/fake/memory_file_system.h"
#include "sys/fake/recording_services.h"

namespace downloader {
namespace {

using Icon = sys::MessageBoxes::Icon;
using Box = sys::fake::RecordingMessageBoxes::Box;

constexpr char kIni[] = "C:\\Zorbit2\\gorlan.ini";
constexpr char kReadings[] = "http://127.0.0.1:8765//online/praha.php";
constexpr char kRecord[] = "Praha|270|5||Jasno|-12||Zpráva|Zítra jasno|http://h/";

class Gorlan : public testing::Test {
protected:
    void run(std::vector<std::string> parameters) {
        TMain(Services{http, files, shell, windows, clipboard, registry, clock, boxes, crypto},
              std::move(parameters))
            .FormCreate();
    }
    std::string setting(const char* key, const char* fallback = "<none>") {
        return common::IniFile(kIni, files).readString("Main", key, fallback);
    }
    std::string file(const std::string& path) { return files.readFile(path).value_or("<none>"); }
    // A running monitor: its window and the receiving control among other children.
    sys::WindowId addMonitor(const std::string& caption = "Zorbit2",
                             const std::string& controlText = "Pocasi") {
        const sys::WindowId window = windows.addTopLevel(caption);
        windows.addChild(window, "Aktualizovat");
        const sys::WindowId panel = windows.addChild(window, "");
        windows.addChild(panel, controlText);
        return window;
    }

    sys::fake::MemoryFileSystem files;
    sys::fake::FakeHttp http{files};
    sys::fake::RecordingShell shell;
    sys::fake::FakeWindows windows;
    sys::fake::RecordingClipboard clipboard;
    sys::fake::FakeRegistry registry;
    sys::fake::FakeClock clock;
    sys::fake::RecordingMessageBoxes boxes;
    sys::fake::FakeSignatureCheck crypto{files};
};

// --- start and settings -------------------------------------------------------------------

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

// --- text jobs ------------------------------------------------------------------------------

TEST_F(Gorlan, TextJobDeliversIntoTheFirstMatchingMonitor) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    windows.addTopLevel("Zorbit2 [Offline]");
    const sys::WindowId upper = addMonitor("ZORBIT2", "POCASI");
    addMonitor("Zorbit2");
    http.answer(kReadings, 200, std::string(kRecord) + std::string("\0tail", 5));

    run({kReadings});

    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].second, kRecord);  // cut at the zero byte
    EXPECT_EQ(windows.descendants(upper).back(), windows.received[0].first);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(http.requests[0].proxy.mode, sys::HttpProxy::Mode::Direct);
}

TEST_F(Gorlan, TheReceiverIsFoundByTheTextTheSystemKeepsAndConfirmedByAsking) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    http.answer(kReadings, 200, kRecord);
    const sys::WindowId window = windows.addTopLevel("Zorbit2");
    for (int k = 0; k < 20; ++k) windows.addChild(window, "Popisek");
    // An edit created as "Pocasi" that has shown other texts since, and one that keeps its
    // text to itself, before the receiver whose text the system keeps.
    windows.addChild(window, "Zataženo", "Pocasi");
    windows.addChild(window, "Pocasi", "");
    const sys::WindowId receiver = windows.addChild(window, "Pocasi");

    run({kReadings});

    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].first, receiver);
    // The window's caption, the stale edit and the receiver: none of the other controls.
    EXPECT_EQ(windows.textRequests, 3);

    // Without a receiver of the system's kind, every control is asked, in order.
    windows = sys::fake::FakeWindows{};
    const sys::WindowId only = windows.addTopLevel("Zorbit2");
    windows.addChild(only, "Popisek");
    const sys::WindowId plainEdit = windows.addChild(only, "Pocasi", "");
    run({kReadings});
    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].first, plainEdit);
}

TEST_F(Gorlan, ABusyControlLosesTheDocumentQuietly) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    addMonitor("Zorbit2", "Pocasi ");
    http.answer(kReadings, 200, kRecord);
    run({kReadings});
    EXPECT_TRUE(windows.received.empty());
    EXPECT_TRUE(clipboard.text.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Gorlan, AnOversizedDocumentIsKeptFromTheWindow) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    addMonitor();
    http.answer(kReadings, 200, std::string(512 * 1024 + 1, 'x'));
    run({kReadings});
    http.answer(kReadings, 200, std::string(512 * 1024, 'x'));
    run({kReadings});
    ASSERT_EQ(windows.received.size(), 1u);
    EXPECT_EQ(windows.received[0].second.size(), 512u * 1024u);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Gorlan, OutletByTheSecondParameter) {
    files.writeFile(kIni, "[Main]\r\nProgram=Zorbit2\r\n");
    http.answer(kReadings, 200, kRecord);

    run({kReadings});  // no monitor
    EXPECT_EQ(clipboard.text, kRecord);

    addMonitor();
    for (const char* outlet : {"w", "X"}) {
        clipboard.text.clear();
        run({kReadings, outlet});
        EXPECT_EQ(clipboard.text, kRecord) << outlet;
    }
    EXPECT_TRUE(windows.received.empty());
}

TEST_F(Gorlan, FileOutletKeepsABackupAndJoinsUpToFiveWords) {
    http.answer("http://h/tpl.ini", 200, "[Main]\r\n1N=Praha\r\n");
    files.writeFile("C:\\Zorbit2\\Data\\tpl.ini", "former");

    run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
    EXPECT_EQ(file("C:\\Zorbit2\\Data\\tpl.ini"), "[Main]\r\n1N=Praha\r\n");
    EXPECT_EQ(file("C:\\Zorbit2\\Data\\tpl.old"), "former");

    run({"http://h/tpl.ini", "W", "My", "Long", "File", "Name", "Here.txt", "Ignored"});
    EXPECT_EQ(file("My Long File Name Here.txt"), "[Main]\r\n1N=Praha\r\n");

    run({"http://h/tpl.ini", "W"});
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{"Za parametrem W chybí jméno cílového souboru.",
                                              "Gorlan", Icon::Error}}));
}

// A target that cannot be replaced keeps its content, says nothing, and gains no backup
// that would pass for an older version.
TEST_F(Gorlan, FileOutletThatCannotWriteLeavesTheTargetAsItWas) {
    constexpr char kTarget[] = "C:\\Zorbit2\\Data\\tpl.ini";
    http.answer("http://h/tpl.ini", 200, "new");
    files.writeFile(kTarget, "former");
    files.lockAgainstReading(kTarget);

    run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
    files.unlock(kTarget);
    EXPECT_EQ(file(kTarget), "former");
    EXPECT_FALSE(files.exists("C:\\Zorbit2\\Data\\tpl.old"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Killed after any number of its steps, the file outlet leaves the target whole: the former
// document or the new one.
TEST_F(Gorlan, FileOutletStoppedAtAnyStepLeavesAWholeTarget) {
    constexpr char kTarget[] = "C:\\Zorbit2\\Data\\tpl.ini";
    files.writeFile(kIni, "[Main]\r\nVerze=1.1.1.0\r\n");
    http.answer("http://h/tpl.ini", 200, "new");
    for (int steps = 0; steps <= 2; ++steps) {
        files.remove(kTarget);
        files.remove("C:\\Zorbit2\\Data\\tpl.old");
        files.writeFile(kTarget, "former");
        files.stopChangesAfter(steps);
        run({"http://h/tpl.ini", "W", "\\Data\\tpl.ini"});
        files.allowChanges();
        const std::string target = file(kTarget);
        EXPECT_TRUE(target == "former" || target == "new") << target << " after " << steps;
    }
}

TEST_F(Gorlan, ServerErrorsDeliverNothingAndConnectionErrorsSayWhy) {
    addMonitor("Molvik");
    http.answer(kReadings, 404, "Not Found");
    run({kReadings});
    http.answer(kReadings, 302, "Moved");
    run({kReadings});
    EXPECT_TRUE(windows.received.empty());
    EXPECT_TRUE(boxes.shown.empty());

    http.fail(kReadings, "Server neodpovídá.");
    run({kReadings});
    EXPECT_EQ(boxes.shown, (std::vector<Box>{{"Server neodpovídá.", "Gorlan", Icon::Error}}));
}

TEST_F(Gorlan, TextJobsUseTheProxyOfTheSettings) {
    files.writeFile(kIni, "[Main]\r\nIP=proxy.local\r\nPort=3128\r\n");
    run({kReadings});
    ASSERT_EQ(http.requests.size(), 1u);
    EXPECT_EQ(http.requests[0].proxy.mode, sys::HttpProxy::Mode::Named);
    EXPECT_EQ(http.requests[0].proxy.host, "proxy.local");
    EXPECT_EQ(http.requests[0].proxy.port, 3128);
}

// --- file jobs ------------------------------------------------------------------------------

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

// --- replacing a program --------------------------------------------------------------------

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

// --- proxy ----------------------------------------------------------------------------------

struct ProxyCase {
    const char* name;
    std::optional<std::uint32_t> enabled;
    std::optional<std::string> server;
    const char* boxText;  // nullptr: the error box instead
    const char* ip;
    const char* port;
};

void PrintTo(const ProxyCase& c, std::ostream* out) { *out << c.name; }

class GorlanProxy : public Gorlan, public testing::WithParamInterface<ProxyCase> {};

TEST_P(GorlanProxy, StoresTheSystemProxy) {
    const ProxyCase& c = GetParam();
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\";
    if (c.enabled) registry.numbers[key + "ProxyEnable"] = *c.enabled;
    if (c.server) registry.texts[key + "ProxyServer"] = *c.server;
    files.writeFile(kIni, "[Main]\r\nIP=old\r\nPort=1\r\n");

    run({c.name[0] == 'n' ? "nast" : "proxy"});

    ASSERT_EQ(boxes.shown.size(), 1u);
    if (c.boxText) {
        EXPECT_EQ(boxes.shown[0], (Box{c.boxText, "Nápověda", Icon::Information}));
    } else {
        EXPECT_EQ(boxes.shown[0].caption, "Gorlan");
    }
    EXPECT_EQ(setting("IP"), c.ip);
    EXPECT_EQ(setting("Port"), c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Registry, GorlanProxy,
    testing::Values(
        ProxyCase{"off", 0, "ignored:1", "Nastavení proběhlo úspěšně\nProxy server není používán",
                  "", "0"},
        ProxyCase{"on", 1, "myproxy:8080",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 8080",
                  "myproxy", "8080"},
        ProxyCase{"nast_same", 1, "myproxy:8080",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 8080",
                  "myproxy", "8080"},
        ProxyCase{"second_colon", 1, "myproxy:3128:x",
                  "Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: myproxy\nPort: 3128",
                  "myproxy", "3128"},
        ProxyCase{"on_without_address", 1, "", "Proxy server je zapnut, ale adresa není zadána", "",
                  "0"},
        ProxyCase{"on_without_value", 1, std::nullopt,
                  "Proxy server je zapnut, ale adresa není zadána", "", "0"},
        ProxyCase{"port_not_a_number", 1, "http=a:1;https=b:2", nullptr, "old", "1"},
        ProxyCase{"host_without_port", 1, "myproxy", nullptr, "old", "1"},
        ProxyCase{"enable_missing", std::nullopt, "myproxy:8080", nullptr, "old", "1"}),
    [](const testing::TestParamInfo<ProxyCase>& param) { return param.param.name; });

}  // namespace
}  // namespace downloader
