// File jobs: a resource downloaded straight into a file, then renamed and started on request.
#include <string>

#include "common/path_rules.h"
#include "common/whole_number.h"
#include "downloader/Unit1.h"
#include "downloader/job_rules.h"
#include "downloader/missing_target.h"
#include "sys/update_verifier.h"

namespace downloader {
namespace {

using Icon = sys::MessageBoxes::Icon;

}  // namespace

void TMain::runFileJob() {
    const FileJobWords words = scanFileJobWords(parameters_);
    if (words.wait) services_.clock.sleep(common::toWholeNumber(param(words.waitAt + 1)));
    if (!words.download) return;

    const std::string& name = param(words.downloadAt + 1);
    if (name.empty()) throw MissingTarget();
    std::string target = common::applyTargetPathRule(name, services_.files.currentDirectory());
    const std::string& source = param(words.downloadAt - 1);

    // The backup is taken before the download and given back if the download fails, so the
    // former file is never lost.
    const std::string backup = common::withExtension(target, ".old");
    const bool backedUp =
        words.backup && services_.files.exists(target) && services_.files.rename(target, backup);
    if (!downloadFile(source, target)) {
        if (backedUp) services_.files.rename(backup, target);
        return;
    }

    bool ours = true;  // whether `target` still names the file this job downloaded
    if (words.rename) {
        const std::string renamed = common::withExtension(target, "." + param(words.extensionAt));
        ours = services_.files.rename(target, renamed);
        if (ours)
            services_.files.rename(target + sys::kManifestSuffix, renamed + sys::kManifestSuffix);
        target = renamed;
    }
    if (words.start) startVerified(target, source, ours);
}

bool TMain::downloadFile(const std::string& source, const std::string& target) {
    std::string failure;
    try {
        const int status = services_.http.download(source, sys::HttpProxy::system(), target);
        if (!sys::isSuccessStatus(status)) {
            failure = "Soubor „" + source + "“ se nepodařilo stáhnout: server odpověděl stavem " +
                      std::to_string(status) + ".";
        }
    } catch (const sys::HttpError& error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        services_.boxes.show(failure, "Chyba připojení", Icon::Error);
        return false;
    }

    // The signed manifest travels beside the file when the server has one; a stale one from
    // an earlier download must not stay behind.
    const std::string manifest = target + sys::kManifestSuffix;
    bool manifestFetched = false;
    try {
        manifestFetched = sys::isSuccessStatus(services_.http.download(
            source + sys::kManifestSuffix, sys::HttpProxy::system(), manifest));
    } catch (const sys::HttpError&) {
    }
    if (!manifestFetched) services_.files.remove(manifest);
    return true;
}

void TMain::startVerified(const std::string& target, const std::string& source, bool downloaded) {
    const sys::VerificationResult result =
        sys::verifyUpdate(services_.files, services_.crypto, target, target + sys::kManifestSuffix,
                          common::fileNameOfUrl(source));
    if (!result.verified) {
        refuseUnverified(target, result.message, "Program nebyl spuštěn.",
                         downloaded ? RefusedFile::Remove : RefusedFile::Keep);
        return;
    }
    services_.shell.open(common::WindowHandle::None, target);
}

void TMain::refuseUnverified(const std::string& file, const std::string& reason,
                             const std::string& consequence, RefusedFile fate) {
    std::string text = reason + "\n" + consequence;
    if (fate == RefusedFile::Remove) {
        services_.files.remove(file);
        services_.files.remove(file + sys::kManifestSuffix);
        text += " Soubor byl smazán.";
    }
    services_.boxes.show(text, "Gorlan", Icon::Error);
}

}  // namespace downloader
