// A delivered version record: the server's verdict on the monitor, the downloader and the
// definition files, each offered to the user in turn.
#include <optional>
#include <string>

#include "common/fields.h"
#include "common/whole_number.h"
#include "monitor/Unit1.h"

namespace monitor {
namespace {

// Until then the record answers the check made at start-up, which reports only news.
constexpr int kSilentTicks = 10;
constexpr long long kDefaultMonitorSize = 500000;
constexpr long long kDefaultDownloaderSize = 300000;

std::string field(const std::string& record, int n) { return common::getField(record, '|', n); }

bool announcesDate(const std::string& date) { return !date.empty() && date != "0"; }

}  // namespace

void TMain::handleVersionRecord() {
    const std::string record = Pocasi.Text();
    // Asked at each report, not once: the questions before it are modal boxes, and the
    // timer ticks on while one waits for its answer.
    const auto reportCurrent = [this] { return tickCount > kSilentTicks; };
    if (field(record, 1) == "0") {
        if (reportCurrent()) inform("Používáte aktuální verzi " + field(record, 2));
        return;
    }
    if (confirmed("Na Internetu existuje novější verze programu Zorbit2. Přejete si ji "
                  "stáhnout?\nVaše verze: " +
                  monitorVersion + ", verze na Internetu: " + field(record, 2) +
                  "\n\nUPOZORNĚNÍ: Program Zorbit2 bude ukončen a následně znovu spuštěn, "
                  "můžete přijít o neuložené nastavení! Přejete si i přesto aktualizovat "
                  "program?")) {
        StatusBar.SetPanelText(2, "Začínám stahovat Zorbit2 " + field(record, 2) + "...");
        startProgramDownload(kNewMonitorDownload, "zorbit2.exe", "\\zorbit2.new", field(record, 2),
                             field(record, 5), kDefaultMonitorSize);
        return;
    }

    if (field(record, 6) == "0") {
        if (reportCurrent()) inform("Používáte aktuální verzi Gorlan " + field(record, 7));
    } else if (confirmed("Na Internetu existuje novější verze downloaderu dat Gorlan. Přejete si "
                         "ji stáhnout?\nVaše verze: " +
                         certifiedDownloaderVersion +
                         ", verze na Internetu: " + field(record, 7))) {
        StatusBar.SetPanelText(2, "Začínám stahovat Gorlan " + field(record, 7) + "...");
        startProgramDownload(kNewDownloaderDownload, "gorlan.exe", "\\gorlan.new", field(record, 7),
                             field(record, 8), kDefaultDownloaderSize);
    }

    const auto offerDefinitions = [&](bool (TMain::*offer)(ui::TObject*, const std::string&),
                                      const ui::TLabel& installed, const std::string& served) {
        return announcesDate(served) &&
               (this->*offer)(this, "\nVaše verze ze dne: " + installed.Caption() +
                                        ", verze na Internetu ze dne: " + served);
    };
    const bool tplRequested = offerDefinitions(&TMain::aktTpl, AboutBox->Label11, field(record, 3));
    const bool pwcRequested = offerDefinitions(&TMain::aktPwc, AboutBox->Label12, field(record, 4));
    waitForDefinitions(tplRequested, pwcRequested, this);
}

void TMain::startProgramDownload(int kind, const std::string& document, const std::string& target,
                                 const std::string& version, const std::string& sizeField,
                                 long long defaultSize) {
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
    updateDownloadKind = kind;
    updateExpectedSize = *size;
    updateAnnouncedVersion = version;
    updateReachedSize = 0;
    updateStillTicks = 0;
    downloaderSwapTicks = 0;
    ProgressBar1.SetRange(0, *size);
    ProgressBar1.SetPosition(0);
    ProgressBar1.SetVisible(true);
}

}  // namespace monitor
