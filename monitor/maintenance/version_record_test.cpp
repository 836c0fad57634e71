// A delivered version record: which questions and reports appear for each answer, which
// downloads start, which size is then watched for, and what the definitions wait is given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "monitor/definitions/definitions_fixture.h"
#include "monitor/maintenance/maintenance_fixture.h"

namespace monitor {
namespace {

using ui::TModalResult;
// Short names for the dialog answers that the case tables queue up.
constexpr TModalResult kYes = TModalResult::Yes;
constexpr TModalResult kNo = TModalResult::No;
constexpr TModalResult kOk = TModalResult::OK;

// Expected when no download is being watched after delivery.
constexpr std::optional<maintenance::UpdateDownloadKind> kNone;
constexpr auto kMonitor = maintenance::UpdateDownloadKind::NewMonitor;
constexpr auto kDownloader = maintenance::UpdateDownloadKind::NewDownloader;

// The downloader start commands expected when the monitor update or the downloader update is
// accepted.
constexpr char kMonitorJob[] = "http://127.0.0.1:8765/zorbit2.exe W \\zorbit2.new";
constexpr char kDownloaderJob[] = "http://127.0.0.1:8765/gorlan.exe W \\gorlan.new";

// The dialogs shown, each question by a short name, other boxes by their text.
Texts dialogsOf(const MaintainedMonitor& m) {
    // Maps the opening words of each update question to a short name, so the expected lists stay
    // readable. Any dialog that matches no opening keeps its full text.
    const struct {
        const char* opening;
        const char* name;
    } questions[] = {
        {"Na Internetu existuje novější verze programu Zorbit2", "monitor?"},
        {"Na Internetu existuje novější verze downloaderu dat Gorlan", "downloader?"},
        {"Přejete si aktualizovat soubor obsahující data online zorbitů", "tpl?"},
        {"Přejete si aktualizovat soubor obsahující data počasí a webkamer", "pwc?"},
    };
    Texts named;
    // Every dialog gives one entry, in the order shown. Because the openings differ, at most one
    // of them matches a text.
    for (const std::string& text : m.dialogTexts()) {
        named.push_back(text);
        for (const auto& question : questions)
            if (text.starts_with(question.opening)) named.back() = question.name;
    }
    return named;
}

// Each case delivers a record at a given tick count with its answers queued. It then checks the
// dialogs shown, the downloads started, the kind and size being watched, and the progress bar. The
// ticks at 10 and 11 show that a report of being current is silent at tick 10 and appears at tick
// 11.
TEST(VersionRecord, AnswersDecideWhatIsAskedAndDownloaded) {
    const struct {
        const char* record;
        // The tick count set before delivery. It decides whether the start-up silence still holds
        // back the "current version" reports.
        int tick;
        std::vector<TModalResult> answers;
        Texts dialogs;
        Texts downloads;
        // The download kind being watched afterwards; expectedSize is checked only when this is
        // set.
        std::optional<maintenance::UpdateDownloadKind> kind;
        // In these cases a size field left empty gives 500000 for the monitor and 300000 for the
        // downloader, and a numeric field is used as it stands.
        long long expectedSize;
    } cases[] = {
        // Up to date: silent at start-up, and the downloader's fields are not looked at.
        {"0|1.0.1.0|0|0||1|1.1.1.0||NewVer", 10, {}, {}, {}, kNone, 0},
        {"0|1.0.1.0|0|0||1|1.1.1.0||NewVer",
         11,
         {kOk},
         {"Používáte aktuální verzi 1.0.1.0"},
         {},
         kNone,
         0},
        {"1|1.0.2.0|0|0||0|||NewVer",
         11,
         {kNo, kOk},
         {"monitor?", "Používáte aktuální verzi Gorlan "},
         {},
         kNone,
         0},
        {"1|1.0.2.0|0|0||0|||NewVer", 3, {kNo}, {"monitor?"}, {}, kNone, 0},
        // A new monitor accepted ends the handling.
        {"1|1.0.2.0|5|6||1|1.2.0.0||NewVer",
         11,
         {kYes},
         {"monitor?"},
         {kMonitorJob},
         kMonitor,
         500000},
        {"1|1.0.2.0|0|0|654321|0|||NewVer",
         11,
         {kYes},
         {"monitor?"},
         {kMonitorJob},
         kMonitor,
         654321},
        {"1|1.0.2.0|0|0||1|1.2.0.0|123456|NewVer",
         3,
         {kNo, kYes},
         {"monitor?", "downloader?"},
         {kDownloaderJob},
         kDownloader,
         123456},
        {"1|1.0.2.0|0|0||1|1.2.0.0||NewVer",
         3,
         {kNo, kYes},
         {"monitor?", "downloader?"},
         {kDownloaderJob},
         kDownloader,
         300000},
        {"1|1.0.2.0|0|0||1|1.2.0.0||NewVer",
         3,
         {kNo, kNo},
         {"monitor?", "downloader?"},
         {},
         kNone,
         0},
        // Definitions: asked only for a date, waited for only when accepted.
        {"1|1.0.2.0|0|20.12.2026||0|||NewVer", 3, {kNo, kNo}, {"monitor?", "pwc?"}, {}, kNone, 0},
        {"1|1.0.2.0|19.12.2026|20.12.2026||0|||NewVer",
         3,
         {kNo, kYes, kNo, kOk},
         {"monitor?", "tpl?", "pwc?", "Následující soubory se nepodařilo stáhnout:\ntpl.ini"},
         {kTplJob},
         kNone,
         0},
        {"1|1.0.2.0|19.12.2026|20.12.2026||1|1.2.0.0||NewVer",
         3,
         {kNo, kYes, kYes, kYes, kOk},
         {"monitor?", "downloader?", "tpl?", "pwc?",
          "Následující soubory se nepodařilo stáhnout:\ntpl.ini\npwc.ini"},
         {kDownloaderJob, kTplJob, kPwcJob},
         kDownloader,
         300000},
        // A size that is no number: nothing could be put in place, so nothing is fetched.
        {"1|1.0.2.0|0|0|velky|0|||NewVer",
         3,
         {kYes, kOk},
         {"monitor?",
          "Server uvedl neplatnou velikost nové verze („velky“), novou verzi proto "
          "nelze nainstalovat."},
         {},
         kNone,
         0},
        {"1|1.0.2.0|0|0|0x10000|0|||NewVer",
         3,
         {kYes, kOk},
         {"monitor?",
          "Server uvedl neplatnou velikost nové verze („0x10000“), novou verzi proto "
          "nelze nainstalovat."},
         {},
         kNone,
         0},
        {"1|1.0.2.0|0|0||1|1.2.0.0|0|NewVer",
         3,
         {kNo, kYes, kOk},
         {"monitor?", "downloader?",
          "Server uvedl neplatnou velikost nové verze („0“), novou verzi proto nelze "
          "nainstalovat."},
         {},
         kNone,
         0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.record << " at tick " << test.tick);
        MaintainedMonitor m;
        m.main.tickCount = test.tick;
        // Answers are queued before delivery, because the dialogs are answered during deliver
        // itself.
        for (const TModalResult answer : test.answers) m.monitor.backend.dialogs.answer(answer);
        m.deliver(test.record);
        m.ticks(25);  // the whole wait for definition files, which never come here
        EXPECT_EQ(dialogsOf(m), test.dialogs);
        EXPECT_EQ(m.downloaderStarts(), test.downloads);
        EXPECT_EQ(m.watchedKind(), test.kind);
        // The progress bar is visible exactly when a download is being watched.
        EXPECT_EQ(m.main.ProgressBar1.Visible(), test.kind.has_value());
        if (test.kind) {
            EXPECT_EQ(m.main.selfUpdate->updateExpectedSize, test.expectedSize);
            // The bar's maximum must equal the size being watched, so progress ends at the
            // announced size.
            EXPECT_EQ(m.main.ProgressBar1.Max(), test.expectedSize);
        }
        // Handling a version record must leave this field's text at "Pocasi".
        EXPECT_EQ(m.main.Pocasi.Text(), "Pocasi");
    }
}

// The timer ticks on while the monitor question waits for its answer, so the start-up
// silence may be over by the time the downloader's turn comes.
TEST(VersionRecord, TheDownloaderIsReportedCurrentByTheTickOfItsTurn) {
    // One record with a new monitor and no new downloader, starting at tick 5. The answer to the
    // monitor question passes some ticks first, so the downloader's turn comes at tick 10 (silent)
    // or 11 (reported).
    const struct {
        int ticksWhileAsked;
        std::vector<TModalResult> laterAnswers;
        Texts dialogs;
    } cases[] = {
        {5, {}, {"monitor?"}},
        {6, {kOk}, {"monitor?", "Používáte aktuální verzi Gorlan 1.1.0.0"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << test.ticksWhileAsked << " ticks while asked");
        MaintainedMonitor m;
        m.main.tickCount = 5;
        // Advances virtual time from inside the open dialog, then declines the monitor update.
        m.monitor.backend.dialogs.answerWith([&m, &test](const ui::headless::ShownDialog&) {
            m.ticks(test.ticksWhileAsked);
            return ui::headless::Answer{kNo, {}};
        });
        // These answer the dialogs that come after the monitor question.
        for (const TModalResult answer : test.laterAnswers)
            m.monitor.backend.dialogs.answer(answer);
        m.deliver("1|1.0.2.0|0|0||0|1.1.0.0||NewVer");
        EXPECT_EQ(dialogsOf(m), test.dialogs);
        // The ticks passed during the dialog are counted, which shows the timer ran while the
        // question was open.
        EXPECT_EQ(m.main.tickCount, 5 + test.ticksWhileAsked);
    }
}

// The server text may come from the downloaded server list: a program is fetched only from a
// web address, and a refused download is not watched for.
TEST(VersionRecord, AProgramOnAServerThatIsNoWebAddressIsNeitherFetchedNorWatched) {
    // A download is refused when the server text is a local path and not a web address. The start
    // message is still shown, followed by a status naming the refused path, and nothing is
    // watched.
    const struct {
        const char* record;
        std::vector<TModalResult> answers;
        const char* starting;
        const char* refused;
    } cases[] = {
        {"1|1.0.2.0|0|0||0|||NewVer",
         {kYes},
         "Začínám stahovat Zorbit2 1.0.2.0...",
         "C:\\Aktualizace\\zorbit2.exe"},
        {"1|1.0.2.0|0|0||1|1.2.0.0||NewVer",
         {kNo, kYes},
         "Začínám stahovat Gorlan 1.2.0.0...",
         "C:\\Aktualizace\\gorlan.exe"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.record);
        MaintainedMonitor m;
        // The server text is a local folder, so the path built from it is not a web address.
        m.main.server.SetText("C:\\Aktualizace\\");
        for (const TModalResult answer : test.answers) m.monitor.backend.dialogs.answer(answer);
        m.deliver(test.record);
        m.ticks(3);

        // Nothing is started for a refused address.
        EXPECT_TRUE(m.downloaderStarts().empty());
        EXPECT_EQ(m.statusTexts,
                  (Texts{test.starting, std::string("Adresa „") + test.refused +
                                            "“ není platná adresa ke stažení, nic se "
                                            "nestahuje."}));
        EXPECT_EQ(m.watchedKind(), std::nullopt);
        EXPECT_FALSE(m.main.ProgressBar1.Visible());
    }
}

// Checks that the full texts of the questions include the local and remote versions or dates, and
// that the status names what is being downloaded.
TEST(VersionRecord, QuestionsNameBothVersionsAndTheStatusNamesTheDownload) {
    MaintainedMonitor m;
    // This value is shown as "your version" in the downloader question.
    m.main.certifiedDownloaderVersion = "1.1.5.0";
    // No to the monitor, yes to the downloader, no to the first definitions file. The record's
    // second date is 0, so only one definitions question is asked.
    m.answer({kNo, kYes, kNo});
    m.deliver("1|1.0.2.0|19.12.2026|0||1|1.2.0.0||NewVer");
    EXPECT_EQ(m.dialogTexts(),
              (Texts{"Na Internetu existuje novější verze programu Zorbit2. Přejete si ji "
                     "stáhnout?\nVaše verze: 1.0.1.0, verze na Internetu: 1.0.2.0\n\n"
                     "UPOZORNĚNÍ: Program Zorbit2 bude ukončen a následně znovu spuštěn, můžete "
                     "přijít o neuložené nastavení! Přejete si i přesto aktualizovat program?",
                     "Na Internetu existuje novější verze downloaderu dat Gorlan. Přejete si ji "
                     "stáhnout?\nVaše verze: 1.1.5.0, verze na Internetu: 1.2.0.0",
                     "Přejete si aktualizovat soubor obsahující data online zorbitů (tpl.ini)?"
                     "\nVaše verze ze dne: 16.12.2026, verze na Internetu ze dne: 19.12.2026"}));
    // Only the accepted downloader produces a start status; the declined questions leave the
    // status bar alone.
    EXPECT_EQ(m.statusTexts, Texts{"Začínám stahovat Gorlan 1.2.0.0..."});

    // A fresh monitor, so the monitor's own start status is checked without the dialogs from
    // above.
    MaintainedMonitor accepted;
    accepted.answer({kYes});
    accepted.deliver("1|1.0.2.0|0|0||0|||NewVer");
    EXPECT_EQ(accepted.statusTexts, Texts{"Začínám stahovat Zorbit2 1.0.2.0..."});
}

}  // namespace
}  // namespace monitor
