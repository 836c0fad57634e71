// The version check: the question to the data server, which the downloader fetches and whose
// answer comes back later as a version record.
#include <string>

#include "common/ini_file.h"
#include "common/path_rules.h"
#include "monitor/Unit1.h"
#include "monitor/maintenance/update_rules.h"

namespace monitor {
namespace {

// The readings asked for at start-up are given this long to arrive before the check is made
// anyway; the answer still comes within the ticks in which it reports only news.
constexpr int kLatestStartUpCheckTick = 5;

}  // namespace

// The downloader drops a document that arrives while the receiving control is busy with
// another, and the version record is not asked for again: it must not race the readings that
// start-up asks for at the same moment.
void TMain::versionCheckAtStartUp() {
    if (readingsCycle.updatePending && tickCount < kLatestStartUpCheckTick) return;
    startUpVersionCheckDue = false;
    Existujenovjveze1Click(this);
}

void TMain::Existujenovjveze1Click(ui::TObject* Sender) {
    if (const char* refusal = updateRefusal(
            "Nelze aktualizovat v Offline režimu.",
            "Nelze aktualizovat z pevného disku, v Nastavení programu (klávesa F8) prosím vyberte "
            "nějaký internetový zdroj dat.")) {
        // The check that the start-up sequence asks for reports only news, as the version
        // record's handling does: a box at every offline start would only be in the way.
        const bool askedAtStartUp = Sender == this;
        if (!askedAtStartUp) warn(refusal);
        return;
    }

    // The downloader records its own version in its settings file each time it runs.
    const common::IniFile downloaderSettings(common::withExtension(downloaderPath(), ".ini"),
                                             services_.files);
    certifiedDownloaderVersion =
        downloaderSettings.readString("Main", "Verze", certifiedDownloaderVersion);

    const std::string request = "soft/newver.php?Zorbit2|" + monitorVersion + "|" +
                                installedThermometerDefinitionsDate() + "|" +
                                installedPageDefinitionsDate() + "|" + certifiedDownloaderVersion;
    startDownloader(server.Text() + maintenance::escapedPercentSigns(request));
}

}  // namespace monitor
