// The definitions update and restore: the questions and what each answer starts, the
// refusals, the wait for the downloaded files with the reload and the report it ends with, and
// the restore that trades the definition files with their backups.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/monitor_fixture.h"

namespace monitor {
namespace {

using ui::TModalResult;
using Texts = std::vector<std::string>;

constexpr char kAskTpl[] =
    "Přejete si aktualizovat soubor obsahující data online zorbitů (tpl.ini)?";
constexpr char kAskPwc[] =
    "Přejete si aktualizovat soubor obsahující data počasí a webkamer (pwc.ini)?";
constexpr char kReport[] = "Následující soubory byly zaktualizovány:";
constexpr char kDownloader[] = "D:\\Nástroje\\gorlan.exe";
constexpr char kNewTpl[] = "[Main]\r\n1N=Nová stanice\r\n1C=/online/nova.php\r\n";
constexpr std::int64_t kDay = 24 * 60 * 60;

// A monitor after its start-up, with stored settings that name the downloader and start
// nothing but the readings request of the chosen thermometer; the definition files were
// written long ago.
struct ShownMonitor : HeadlessMonitor {
    ShownMonitor() {
        writeSampleDefinitions(files);
        writeCp1250(files, kSettingsPath,
                    std::string("[ZiskDat]\r\nGorlan=") + kDownloader +
                        "\r\n[Obecne]\r\nStartTep=0\r\nCheckVer=0\r\n");
        main.Show();
        shell.opened.clear();
        shell.parameters.clear();
    }

    // The downloader's file jobs, apart from the readings requests that a reload starts.
    Texts fileJobs() const { return jobs(true); }
    int readingsRequests() const { return static_cast<int>(jobs(false).size()); }

    // A file as the downloader writes it, this many seconds ago.
    void arrive(const std::string& path, const std::string& content, std::int64_t age = 0) {
        files.writeTime = clock.unixNow - age;
        writeCp1250(files, path.c_str(), content);
    }
    // Passes of the wait, half a second each.
    void passes(int count) { backend.advance(500ULL * static_cast<unsigned>(count)); }

private:
    Texts jobs(bool toFile) const {
        Texts found;
        for (const std::string& parameters : shell.parameters)
            if ((parameters.find(" W ") != std::string::npos) == toFile)
                found.push_back(parameters);
        return found;
    }
};

TEST(DefinitionsUpdate, OfflineOrALocalSourceIsRefusedBeforeAnyQuestion) {
    const struct {
        bool offline;
        const char* server;
        const char* warning;  // nullptr: the questions come
    } cases[] = {
        {true, "http://127.0.0.1:8765/", "Nelze aktualizovat zdrojová data v Offline režimu."},
        {false, "file:///C:/Zorbit2/Data/",
         "Nelze aktualizovat zdrojová data z pevného disku, v Nastavení programu (klávesa F8) "
         "prosím vyberte nějaký internetový zdroj dat."},
        {false, "FILE:///C:/Zorbit2/Data/", nullptr},
        {false, "file:/", nullptr},
    };
    for (const auto& c : cases) {
        ShownMonitor monitor;
        monitor.main.CheckBox2.SetChecked(c.offline);
        monitor.main.server.SetText(c.server);
        monitor.answer({c.warning ? TModalResult::OK : TModalResult::No});
        if (!c.warning) monitor.answer({TModalResult::No});

        monitor.main.Aktualizovatdata1.userClick();

        const Texts expected = c.warning ? Texts{c.warning} : Texts{kAskTpl, kAskPwc};
        EXPECT_EQ(monitor.dialogTexts(), expected) << c.server;
        if (c.warning) {
            EXPECT_EQ(monitor.backend.dialogs.shown().front().type, ui::TMsgDlgType::Warning);
        }
        EXPECT_TRUE(monitor.shell.opened.empty()) << c.server;
    }
}

TEST(DefinitionsUpdate, BothQuestionsComeAndEachYesStartsItsDownloadAndIsReported) {
    const struct {
        TModalResult tpl, pwc;
        Texts jobs;
        const char* report;  // nullptr: no wait and no message
    } cases[] = {
        {TModalResult::Yes, TModalResult::Yes, {kTplJob, kPwcJob}, "\ntpl.ini\npwc.ini"},
        {TModalResult::Yes, TModalResult::No, {kTplJob}, "\ntpl.ini"},
        {TModalResult::No, TModalResult::Yes, {kPwcJob}, "\npwc.ini"},
        {TModalResult::No, TModalResult::No, {}, nullptr},
    };
    for (const auto& c : cases) {
        ShownMonitor monitor;
        monitor.answer({c.tpl, c.pwc});
        if (c.report) monitor.answer({TModalResult::OK});

        monitor.main.Aktualizovatdata1.userClick();
        // Both files arrive before the first pass.
        monitor.arrive(kTplPath, kNewTpl);
        monitor.arrive(kPwcPath, "[Main]\r\n1N=Nové počasí\r\n");
        monitor.passes(1);

        Texts expected{kAskTpl, kAskPwc};
        if (c.report) expected.push_back(std::string(kReport) + c.report);
        EXPECT_EQ(monitor.dialogTexts(), expected);
        EXPECT_EQ(monitor.fileJobs(), c.jobs);
        for (const std::string& program : monitor.shell.opened) EXPECT_EQ(program, kDownloader);
        EXPECT_EQ(monitor.readingsRequests(), c.report ? 1 : 0);
        // The window was never held up.
        EXPECT_TRUE(monitor.clock.sleeps.empty());
    }
}

TEST(DefinitionsUpdate, TheQuestionsEndWithTheSuffixAndTellWhetherTheDownloadStarted) {
    const std::string suffix = "\nVaše data: 1.12.2026, na serveru: 16.12.2026";
    for (const TModalResult answer : {TModalResult::Yes, TModalResult::No}) {
        ShownMonitor monitor;
        monitor.answer({answer, answer});

        const bool tplStarted = monitor.main.aktTpl(&monitor.main, suffix);
        const bool pwcStarted = monitor.main.aktPwc(&monitor.main, suffix);

        EXPECT_EQ(monitor.dialogTexts(), (Texts{kAskTpl + suffix, kAskPwc + suffix}));
        EXPECT_EQ(tplStarted, answer == TModalResult::Yes);
        EXPECT_EQ(pwcStarted, answer == TModalResult::Yes);
        EXPECT_EQ(monitor.fileJobs().size(), answer == TModalResult::Yes ? 2u : 0u);
        // Starting is all: no wait, no reload.
        EXPECT_TRUE(monitor.clock.sleeps.empty());
        EXPECT_EQ(monitor.readingsRequests(), 0);
    }
}

// The server text may come from the downloaded server list: a download from a server that is
// no web address starts nothing, says why, and is not waited for.
TEST(DefinitionsUpdate, OnlyAWebServerIsGivenTheDownloadsAsOneEncodedAddress) {
    const struct {
        const char* server;
        Texts jobs;
        const char* status;  // nullptr: as before
    } cases[] = {
        {"http://127.0.0.1:8765/data W x/",
         {"http://127.0.0.1:8765/data%20W%20x/tpl.ini W Data\\tpl.ini",
          "http://127.0.0.1:8765/data%20W%20x/pwc.ini W Data\\pwc.ini"},
         nullptr},
        {"ftp://127.0.0.1/",
         {},
         "Adresa „ftp://127.0.0.1/pwc.ini“ není platná adresa ke stažení, nic se nestahuje."},
        {"C:\\Zorbit2\\Data\\",
         {},
         "Adresa „C:\\Zorbit2\\Data\\pwc.ini“ není platná adresa ke stažení, nic se "
         "nestahuje."},
    };
    for (const auto& c : cases) {
        ShownMonitor monitor;
        monitor.main.server.SetText(c.server);
        const std::string status = monitor.main.StatusBar.PanelText(2);
        monitor.answer({TModalResult::Yes, TModalResult::Yes});

        monitor.main.Aktualizovatdata1.userClick();

        EXPECT_EQ(monitor.fileJobs(), c.jobs) << c.server;
        EXPECT_EQ(monitor.main.StatusBar.PanelText(2), c.status ? c.status : status) << c.server;
        if (c.jobs.empty()) {
            EXPECT_EQ(monitor.dialogTexts(), (Texts{kAskTpl, kAskPwc})) << c.server;
            EXPECT_TRUE(monitor.clock.sleeps.empty()) << c.server;
        }
    }
}

// The wait for tpl.ini alone, with the files in Data as they stand at the first pass.
TEST(DefinitionsUpdate, OnlyTheRequestedFileWrittenSinceItsDownloadStartedCounts) {
    const struct {
        bool existedBefore;   // tpl.ini, written a day before the request
        const char* written;  // nullptr: the downloader writes nothing
        bool reloads;
    } cases[] = {
        {true, "tpl.ini", true},  {false, "tpl.ini", true},  {true, nullptr, false},
        {false, nullptr, false},  {false, "TPL.INI", false}, {true, "pwc.ini", false},
        {true, "tpl.old", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.existedBefore << " " << (c.written ? c.written : "-"));
        ShownMonitor monitor;
        monitor.files.remove(kTplPath);
        if (c.existedBefore) monitor.arrive(kTplPath, "[Main]\r\n", kDay);
        monitor.answer({TModalResult::Yes, TModalResult::OK});
        ASSERT_TRUE(monitor.main.aktTpl(&monitor.main, ""));
        if (c.written) monitor.arrive(std::string("C:\\Zorbit2\\Data\\") + c.written, kNewTpl);

        monitor.main.waitForDefinitions(true, false, &monitor.main);
        monitor.passes(c.reloads ? 1 : 49);
        EXPECT_EQ(monitor.dialogTexts().size(), c.reloads ? 2u : 1u);
        monitor.passes(1);

        EXPECT_EQ(monitor.readingsRequests(), c.reloads ? 1 : 0);
        const std::string report = c.reloads
                                       ? std::string(kReport) + "\ntpl.ini"
                                       : "Následující soubory se nepodařilo stáhnout:\ntpl.ini";
        EXPECT_EQ(monitor.dialogTexts(), (Texts{kAskTpl, report}));
        EXPECT_EQ(monitor.backend.dialogs.shown().back().type,
                  c.reloads ? ui::TMsgDlgType::Information : ui::TMsgDlgType::Warning);
    }
}

TEST(DefinitionsUpdate, TheReloadComesOnceOnThePassThatFindsTheLastRequestedFile) {
    ShownMonitor monitor;
    monitor.clock.dateTimeText = "16.12.2026 8:15:02";
    monitor.answer({TModalResult::OK});

    monitor.main.waitForDefinitions(true, true, &monitor.main);
    monitor.passes(1);
    monitor.arrive(kPwcPath, "[Main]\r\n1N=Čechy\r\n");
    monitor.passes(2);
    monitor.arrive(kTplPath, kNewTpl);
    EXPECT_EQ(monitor.readingsRequests(), 0);
    monitor.passes(1);
    monitor.passes(20);

    EXPECT_EQ(monitor.readingsRequests(), 1);
    EXPECT_EQ(monitor.main.ComboBox1.Items(), Texts{"Nová stanice"});
    EXPECT_EQ(monitor.main.ComboBox2.Items(), Texts{"Čechy"});
    EXPECT_EQ(monitor.main.Label15.Caption(), "16.12.2026 8:15:02");
    EXPECT_EQ(monitor.dialogTexts(), Texts{std::string(kReport) + "\ntpl.ini\npwc.ini"});
}

// A file that never came is named as such; the one that came is put to use all the same.
TEST(DefinitionsUpdate, AFileThatNeverCameIsReportedAndTheOneThatCameIsLoaded) {
    ShownMonitor monitor;
    monitor.answer({TModalResult::OK});

    monitor.main.waitForDefinitions(true, true, &monitor.main);
    monitor.arrive(kTplPath, kNewTpl);
    monitor.passes(49);
    EXPECT_EQ(monitor.readingsRequests(), 0);
    monitor.passes(1);

    EXPECT_EQ(monitor.readingsRequests(), 1);
    EXPECT_EQ(monitor.main.ComboBox1.Items(), Texts{"Nová stanice"});
    EXPECT_EQ(monitor.dialogTexts(),
              Texts{std::string(kReport) +
                    "\ntpl.ini\n\nNásledující soubory se nepodařilo stáhnout:\npwc.ini"});
    EXPECT_EQ(monitor.backend.dialogs.shown().back().type, ui::TMsgDlgType::Warning);
}

// While the files are awaited the window lives on: the tick counts and a second request joins
// the wait, which then ends with one reload and one report.
TEST(DefinitionsUpdate, TheWaitKeepsTheWindowRunningAndTakesInALaterRequest) {
    ShownMonitor monitor;
    monitor.main.Edit6.SetText("600");  // the pending readings request never times out here
    monitor.answer({TModalResult::OK});

    monitor.main.waitForDefinitions(true, false, &monitor.main);
    const std::string counted = monitor.main.Label6.Caption();
    monitor.ticks(20);
    EXPECT_NE(monitor.main.Label6.Caption(), counted);
    monitor.main.waitForDefinitions(false, true, &monitor.main);
    monitor.ticks(20);  // beyond the first request's 50 passes
    EXPECT_TRUE(monitor.dialogTexts().empty());
    monitor.arrive(kTplPath, kNewTpl);
    monitor.arrive(kPwcPath, "[Main]\r\n1N=Čechy\r\n");
    monitor.passes(1);

    EXPECT_EQ(monitor.readingsRequests(), 1);
    EXPECT_EQ(monitor.dialogTexts(), Texts{std::string(kReport) + "\ntpl.ini\npwc.ini"});
    EXPECT_TRUE(monitor.clock.sleeps.empty());
}

// Files that arrive while another handler's box is open are put to use once it is closed:
// a reload under the box would put the stored settings back, and its "Yes" would save those.
TEST(DefinitionsUpdate, TheReloadWaitsUntilABoxOfAnotherHandlerIsClosed) {
    ShownMonitor monitor;
    monitor.main.Edit6.SetText("600");  // the pending readings request never times out here
    monitor.main.waitForDefinitions(true, false, &monitor.main);
    monitor.main.Edit1.userSetText("45");
    monitor.backend.dialogs.answerWith([&](const ui::headless::ShownDialog&) {
        monitor.arrive(kTplPath, kNewTpl);
        monitor.passes(60);  // beyond the wait's limit
        EXPECT_EQ(monitor.readingsRequests(), 0);
        EXPECT_EQ(monitor.main.Edit1.Text(), "45");
        return ui::headless::Answer{TModalResult::Yes, {}};
    });
    monitor.main.Uloitnastaven1.userClick();
    monitor.answer({TModalResult::OK});
    monitor.passes(1);

    EXPECT_EQ(monitor.readingsRequests(), 1);
    EXPECT_EQ(monitor.main.ComboBox1.Items(), Texts{"Nová stanice"});
    EXPECT_EQ(monitor.main.Edit1.Text(), "45");  // saved under the box, loaded again now
    EXPECT_EQ(monitor.dialogTexts().back(), std::string(kReport) + "\ntpl.ini");
}

TEST(DefinitionsUpdate, ARestoreTradesTheDefinitionFileWithItsBackupAndSaysWhatItDid) {
    constexpr char kTplOld[] = "C:\\Zorbit2\\Data\\tpl.old";
    constexpr char kRestored[] =
        "Následující soubory byly obnoveny ze zálohy:\ntpl.ini\n"
        "Použijí se po příštím spuštění programu.";
    const struct {
        std::optional<std::string> current, backup;  // before; nothing: no file
        bool locked;
        std::optional<std::string> restored, kept;  // after
        const char* report;
    } cases[] = {
        {"nový", "starý", false, "starý", "nový", kRestored},
        {std::nullopt, "starý", false, "starý", std::nullopt, kRestored},
        {"nový", std::nullopt, false, "nový", std::nullopt,
         "Následující soubory se nepodařilo obnovit:\ntpl.ini (záloha tpl.old neexistuje)"},
        {"nový", "starý", true, "nový", "starý",
         "Následující soubory se nepodařilo obnovit:\n"
         "tpl.ini (soubor nebo jeho zálohu nyní nelze přepsat)"},
    };
    for (const auto& c : cases) {
        ShownMonitor monitor;
        monitor.files.remove(kTplPath);
        if (c.current) monitor.files.writeFile(kTplPath, *c.current);
        if (c.backup) monitor.files.writeFile(kTplOld, *c.backup);
        if (c.locked) monitor.files.lock(kTplPath);
        monitor.answer({TModalResult::Yes, TModalResult::No, TModalResult::OK});

        monitor.main.Nastaven1.userClick();
        monitor.main.Button4.userClick();

        EXPECT_EQ(monitor.files.readFile(kTplPath), c.restored);
        EXPECT_EQ(monitor.files.readFile(kTplOld), c.kept);
        // Nothing is left behind under a third name.
        EXPECT_EQ(monitor.files.listFiles("C:\\Zorbit2\\Data\\tpl.*").size(),
                  (c.restored ? 1u : 0u) + (c.kept ? 1u : 0u));
        // The restored lists wait for the next start-up: no reload.
        EXPECT_EQ(monitor.dialogTexts(),
                  (Texts{"Přejete si obnovit tpl.ini?", "Přejete si obnovit pwc.ini?", c.report}));
        EXPECT_EQ(monitor.backend.dialogs.shown().back().type,
                  c.report == kRestored ? ui::TMsgDlgType::Information : ui::TMsgDlgType::Warning);
        EXPECT_EQ(monitor.readingsRequests(), 0);
    }
}

TEST(DefinitionsUpdate, ARestoreOfNothingSaysNothing) {
    ShownMonitor monitor;
    monitor.answer({TModalResult::No, TModalResult::No});
    monitor.main.Nastaven1.userClick();
    monitor.main.Button4.userClick();
    EXPECT_EQ(monitor.dialogTexts(),
              (Texts{"Přejete si obnovit tpl.ini?", "Přejete si obnovit pwc.ini?"}));
}

// Ended after any number of its steps, a restore leaves a whole definition file under the
// file's name and loses neither content.
TEST(DefinitionsUpdate, ARestoreStoppedAtAnyStepLosesNothing) {
    constexpr char kTplOld[] = "C:\\Zorbit2\\Data\\tpl.old";
    for (int steps = 0; steps <= 4; ++steps) {
        ShownMonitor monitor;
        monitor.files.writeFile(kTplPath, "nový");
        monitor.files.writeFile(kTplOld, "starý");
        monitor.files.stopChangesAfter(steps);
        monitor.answer({TModalResult::Yes, TModalResult::No, TModalResult::OK});

        monitor.main.Nastaven1.userClick();
        monitor.main.Button4.userClick();

        const auto current = monitor.files.readFile(kTplPath);
        ASSERT_TRUE(current == "nový" || current == "starý") << "after " << steps << " steps";
        std::multiset<std::string> contents;
        for (const auto& file : monitor.files.listFiles("C:\\Zorbit2\\Data\\tpl.*"))
            contents.insert(*monitor.files.readFile("C:\\Zorbit2\\Data\\" + file.name));
        EXPECT_TRUE(contents.contains("nový") && contents.contains("starý"))
            << "after " << steps << " steps";
    }
}

TEST(DefinitionsUpdate, TheSecondRestoreQuestionComesWhateverTheFirstAnswer) {
    ShownMonitor monitor;
    monitor.files.writeFile("C:\\Zorbit2\\Data\\tpl.old", "starý tpl");
    monitor.files.writeFile("C:\\Zorbit2\\Data\\pwc.old", "starý pwc");
    const auto formerPwc = monitor.files.readFile(kPwcPath);
    monitor.answer({TModalResult::No, TModalResult::Yes, TModalResult::OK});

    monitor.main.Nastaven1.userClick();
    monitor.main.Button4.userClick();

    EXPECT_EQ(monitor.files.readFile("C:\\Zorbit2\\Data\\tpl.old"), "starý tpl");
    EXPECT_EQ(monitor.files.readFile(kPwcPath), "starý pwc");
    EXPECT_EQ(monitor.files.readFile("C:\\Zorbit2\\Data\\pwc.old"), formerPwc);
}

}  // namespace
}  // namespace monitor
