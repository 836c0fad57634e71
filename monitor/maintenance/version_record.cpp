// A delivered version record: the server's verdict on the monitor, the downloader and the
// definition files, each offered to the user in turn.
#include <optional>
#include <string>

#include "common/whole_number.h"
#include "monitor/Unit1.h"
#include "monitor/readings/records.h"

namespace monitor {
namespace {

// Until then the record answers the check made at start-up, which reports only news.
constexpr int kSilentTicks = 10;
constexpr long long kDefaultMonitorSize = 500000;
constexpr long long kDefaultDownloaderSize = 300000;

}  // namespace

void TMain::handleVersionRecord() {
    const readings::VersionRecord record = readings::parseVersionRecord(Pocasi.Text());
    // Asked at each report, not once: the questions before it are modal boxes, and the
    // timer ticks on while one waits for its answer.
    const auto reportCurrent = [this] { return tickCount > kSilentTicks; };
    if (record.monitorUpToDate) {
        if (reportCurrent()) inform("Používáte aktuální verzi " + record.monitorVersion);
        return;
    }
    if (confirmed("Na Internetu existuje novější verze programu Zorbit2. Přejete si ji "
                  "stáhnout?\nVaše verze: " +
                  monitorVersion + ", verze na Internetu: " + record.monitorVersion +
                  "\n\nUPOZORNĚNÍ: Program Zorbit2 bude ukončen a následně znovu spuštěn, "
                  "můžete přijít o neuložené nastavení! Přejete si i přesto aktualizovat "
                  "program?")) {
        StatusBar.SetPanelText(2, "Začínám stahovat Zorbit2 " + record.monitorVersion + "...");
        startProgramDownload(maintenance::UpdateDownloadKind::NewMonitor, "zorbit2.exe",
                             "\\zorbit2.new", record.monitorVersion, record.monitorSize,
                             kDefaultMonitorSize);
        return;
    }

    if (record.downloaderUpToDate) {
        if (reportCurrent()) inform("Používáte aktuální verzi Gorlan " + record.downloaderVersion);
    } else if (confirmed("Na Internetu existuje novější verze downloaderu dat Gorlan. Přejete si "
                         "ji stáhnout?\nVaše verze: " +
                         certifiedDownloaderVersion +
                         ", verze na Internetu: " + record.downloaderVersion)) {
        StatusBar.SetPanelText(2, "Začínám stahovat Gorlan " + record.downloaderVersion + "...");
        startProgramDownload(maintenance::UpdateDownloadKind::NewDownloader, "gorlan.exe",
                             "\\gorlan.new", record.downloaderVersion, record.downloaderSize,
                             kDefaultDownloaderSize);
    }

    const auto offerDefinitions = [&](bool (TMain::*offer)(ui::TObject*, const std::string&),
                                      const std::string& installed,
                                      const std::optional<std::string>& served) {
        return served && (this->*offer)(this, "\nVaše verze ze dne: " + installed +
                                                  ", verze na Internetu ze dne: " + *served);
    };
    const bool tplRequested = offerDefinitions(
        &TMain::aktTpl, installedThermometerDefinitionsDate(), record.thermometerDefinitionsDate);
    const bool pwcRequested = offerDefinitions(&TMain::aktPwc, installedPageDefinitionsDate(),
                                               record.pageDefinitionsDate);
    waitForDefinitions(tplRequested, pwcRequested, this);
}

void TMain::startProgramDownload(maintenance::UpdateDownloadKind kind, const std::string& document,
                                 const std::string& target, const std::string& version,
                                 const std::string& sizeField, long long defaultSize) {
    const std::optional<int> size = sizeField.empty()
                                        ? std::optional<int>(static_cast<int>(defaultSize))
                                        : common::parseDecimalWholeNumber(sizeField);
    // Without a size there is no moment at which the file is known to be complete, and an
    // incomplete program must not be put in place: such a download is not even started.
    if (!size || *size <= 0) {
        endSelfUpdate("Server uvedl neplatnou velikost nové verze („" + sizeField +
                      "“), novou verzi proto nelze nainstalovat.");
        return;
    }
    if (!startDownloader(server.Text() + document, "W " + target)) return;
    selfUpdate = maintenance::SelfUpdateWatch{
        .updateDownloadKind = kind, .updateExpectedSize = *size, .updateAnnouncedVersion = version};
    ProgressBar1.SetRange(0, *size);
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetVisible(true);
}

}  // namespace monitor
