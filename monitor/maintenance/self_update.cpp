// The self-update in the tick: the downloaded program watched as it grows, checked against
// its signed manifest once complete, then put in place: the downloader by the monitor, the
// monitor by the downloader after the monitor has closed.
#include <algorithm>
#include <optional>
#include <string>

#include "monitor/Unit1.h"
#include "monitor/maintenance/update_rules.h"
#include "monitor/readings/records.h"
#include "sys/http.h"
#include "sys/update_verifier.h"

namespace monitor {
namespace {

// A download that has not grown for two minutes has failed, or is not the announced file.
constexpr int kStillTicksLimit = 120;
// The downloader that wrote the new file may still be running from it for a while.
constexpr int kSwapTicksLimit = 30;

}  // namespace

std::string TMain::watchedDownloadPath() const {
    return dataPath(selfUpdate->updateDownloadKind == maintenance::UpdateDownloadKind::NewMonitor
                        ? "zorbit2.new"
                        : "gorlan.new");
}

void TMain::watchSelfUpdate() {
    maintenance::SelfUpdateWatch& watch = *selfUpdate;
    if (watch.downloaderSwapTicks > 0) return replaceDownloader();

    const std::string watched = watchedDownloadPath();
    // The file grows under another name until the downloader has received all of it, and
    // fetches the manifest right after it.
    const std::optional<long long> arrived = services_.files.fileSize(watched);
    const long long reached =
        arrived ? *arrived
                : services_.files.fileSize(watched + sys::kPartialDownloadSuffix).value_or(0);
    const bool complete = arrived == watch.updateExpectedSize &&
                          services_.files.exists(watched + sys::kManifestSuffix);
    if (reached != watch.updateReachedSize) {
        watch.updateReachedSize = reached;
        watch.updateStillTicks = 0;
    } else if (!complete && ++watch.updateStillTicks >= kStillTicksLimit) {
        // A complete file whose manifest never came is refused as unsigned.
        if (reached == watch.updateExpectedSize) {
            verifiedProgramUpdate();
        } else {
            discardDownload("Stahování nové verze se zastavilo na " + std::to_string(reached) +
                            " B z " + std::to_string(watch.updateExpectedSize) + " B.");
        }
        return;
    }
    if (!complete) {
        ProgressBar1.SetHint(std::to_string(reached) + " B z " +
                             std::to_string(watch.updateExpectedSize) + " B");
        ProgressBar1.SetPosition(static_cast<int>(std::min(reached, watch.updateExpectedSize)));
        return;
    }

    StatusBar.SetPanelText(2, "Staženo 100%");
    // A refused program ends the watch; an accepted one keeps it for the hand-over.
    if (!verifiedProgramUpdate()) return;
    if (selfUpdate->updateDownloadKind == maintenance::UpdateDownloadKind::NewDownloader) {
        StatusBar.SetPanelText(2, "Aktualizuji program...");
        return replaceDownloader();
    }
    StatusBar.SetPanelText(2, "Vypínám Zorbit2...");
    stopWatchingUpdate();
    services_.shell.open(Handle(), downloaderPath(), "aktpl \\zorbit2.exe");
    Close();
}

bool TMain::verifiedProgramUpdate() {
    const bool monitorUpdate =
        selfUpdate->updateDownloadKind == maintenance::UpdateDownloadKind::NewMonitor;
    const std::string name = monitorUpdate ? "zorbit2.exe" : "gorlan.exe";
    const std::string& running = monitorUpdate ? monitorVersion : certifiedDownloaderVersion;
    const std::string watched = watchedDownloadPath();
    const sys::VerificationResult result = sys::verifyUpdate(
        services_.files, services_.signatures, watched, watched + sys::kManifestSuffix, name);

    std::string refusal = result.message;
    if (const std::string& announced = selfUpdate->updateAnnouncedVersion;
        result.verified && result.version != announced) {
        refusal = "Soubor „" + name + "“ je podepsán jako verze " + result.version +
                  ", server ale ohlásil verzi " + announced + ".";
    } else if (result.verified && !maintenance::isNewerVersion(result.version, running)) {
        refusal = "Soubor „" + name + "“ má verzi " + result.version +
                  ", která není novější než používaná verze " + running + ".";
    }
    if (refusal.empty()) return true;
    discardDownload(refusal);
    return false;
}

void TMain::replaceDownloader() {
    const int swapTicks = ++selfUpdate->downloaderSwapTicks;
    const std::string downloaded = watchedDownloadPath();
    // One step, so that the name always holds a whole downloader: the former one until the
    // new one is in place. The downloader that fetched the file may still run from the old
    // one, and a virus scanner may hold the new one for a moment.
    if (!services_.files.replace(downloaded, defaultDownloaderPath(),
                                 sys::FileSystem::WhenInUse::FailAtOnce)) {
        // Tried again on the next ticks, so the window stays responsive meanwhile.
        if (swapTicks < kSwapTicksLimit) return;
        discardDownload(
            "Původní downloader gorlan.exe nelze nahradit novým, zůstává v původní "
            "verzi.");
        return;
    }
    services_.files.remove(downloaded + sys::kManifestSuffix);
    endSelfUpdate("");
}

void TMain::discardDownload(const std::string& reason) {
    const std::string watched = watchedDownloadPath();
    // Another program may still hold the file (a virus scanner): the next update overwrites it.
    const bool removed = services_.files.remove(watched) || !services_.files.exists(watched);
    services_.files.remove(watched + sys::kManifestSuffix);
    endSelfUpdate(reason + "\nNová verze nebyla nainstalována, stažený soubor " +
                  (removed ? "byl smazán." : "nyní nelze smazat."));
}

void TMain::stopWatchingUpdate() { selfUpdate.reset(); }

void TMain::endSelfUpdate(const std::string& message) {
    stopWatchingUpdate();
    StatusBar.SetPanelText(2, readings::parseReadingsRecord(updateInfoLine).status);
    ProgressBar1.SetVisible(false);
    if (!message.empty()) warn(message);
}

}  // namespace monitor
