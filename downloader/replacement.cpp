// "aktpl": a program replaced by its ".new" file while it is not running, then started.
#include <string>

#include "common/ini_file.h"
#include "common/path_rules.h"
#include "downloader/Unit1.h"
#include "sys/update_verifier.h"

namespace downloader {
namespace {

using Icon = sys::MessageBoxes::Icon;

constexpr int kStartDelayMs = 1000;  // the monitor closes itself right after starting us
constexpr int kAttempts = 12;
constexpr int kAttemptPauseMs = 300;
constexpr char kNotReplaced[] = "Program nebyl nahrazen.";

}  // namespace

void TMain::replaceProgram() {
    services_.clock.sleep(kStartDelayMs);
    sys::FileSystem& files = services_.files;
    const std::string path = common::applyTargetPathRule(param(2), files.currentDirectory());
    const std::string oldName = common::withExtension(path, ".old");
    const std::string newName = common::withExtension(path, ".new");

    const sys::VerificationResult verification = sys::verifyUpdate(
        files, services_.crypto, newName, newName + sys::kManifestSuffix, common::fileNameOf(path));
    if (!verification.verified) {
        refuseUnverified(newName, verification.message, kNotReplaced + restartFormerProgram(path),
                         RefusedFile::Remove);
        return;
    }

    // Once the program has been moved aside, only the new file's rename is tried again: the
    // path must not stay empty. The backup of an earlier update gives way, so that the backup
    // is always the program that ran before the latest update and a second update can happen.
    bool movedAside = false;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        if (!movedAside)
            movedAside = files.replace(path, oldName, sys::FileSystem::WhenInUse::FailAtOnce);
        const bool placed = files.rename(newName, path);
        services_.clock.sleep(kAttemptPauseMs);
        if (placed) {
            files.remove(newName + sys::kManifestSuffix);
            services_.shell.open(common::WindowHandle::None, path);
            return;
        }
    }
    if (movedAside) files.rename(oldName, path);
    refuseLockedReplacement(path, movedAside ? newName + " na " + path : path + " na " + oldName);
}

// The error record is only a file left behind, and the user saw the monitor close for an
// update: the box is what tells them that it did not happen, and why.
void TMain::refuseLockedReplacement(const std::string& path, const std::string& failedRename) {
    writeReplacementError(failedRename);
    services_.boxes.show("Nelze přejmenovat soubor " + failedRename + ".\n" + kNotReplaced +
                             restartFormerProgram(path),
                         "Gorlan", Icon::Error);
}

// The monitor closed itself to be replaced, so a refused replacement would leave the user
// with none running. It is started before the box, so that it does not wait for the answer.
std::string TMain::restartFormerProgram(const std::string& path) {
    if (!services_.files.exists(path)) return "";
    services_.shell.open(common::WindowHandle::None, path);
    return " Předchozí verze byla znovu spuštěna.";
}

void TMain::writeReplacementError(const std::string& description) {
    common::IniFile(iniPath(".err"), services_.files)
        .write(common::IniChanges()
                   .setString("Main", "ErrorNo", "0001")
                   .setString("Main", "Parametry", param(1) + " " + param(2))
                   .setString("Main", "ErrorDesc", "Nelze prejmenovat soubor: " + description)
                   .setString("Main", "ErrorDT", services_.clock.localDateTimeText()));
}

}  // namespace downloader
