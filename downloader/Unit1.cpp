#include "downloader/Unit1.h"

#include <exception>

#include "common/ini_file.h"
#include "common/path_rules.h"
#include "downloader/job_rules.h"

namespace downloader {
namespace {

constexpr char kSection[] = "Main";
constexpr char kDefaultProgram[] = "Molvik";
constexpr char kDefaultEdit[] = "Pocasi";
constexpr char kDefaultFileEndings[] = ".exe .zip .rar .dat .bmp .jpg jpeg .png .mp3 .ogg";

}  // namespace

TMain::TMain(Services services, std::vector<std::string> parameters)
    : services_(services), parameters_(std::move(parameters)) {}

const std::string& TMain::param(std::size_t k) const {
    static const std::string kNone;
    return k >= 1 && k <= parameters_.size() ? parameters_[k - 1] : kNone;
}

std::string TMain::iniPath(std::string_view extension) const {
    return common::withExtension(services_.files.executablePath(), extension);
}

void TMain::FormCreate() {
    try {
        readSettingsAndWriteVersion();
        dispatch();
    } catch (const std::exception& error) {
        services_.boxes.show(error.what(), "Gorlan", sys::MessageBoxes::Icon::Error);
    }
}

void TMain::readSettingsAndWriteVersion() {
    common::IniFile ini(iniPath(".ini"), services_.files);
    // One read for all keys. A file that is there but cannot be read ends the start with an
    // error: run with the defaults, a delivery would miss the monitor's window and land on
    // the user's clipboard.
    const common::IniValues stored = ini.read();
    settings_.proxyHost = stored.readString(kSection, "IP", "");
    settings_.proxyPort = stored.readInteger(kSection, "Port", 0);
    settings_.url = stored.readString(kSection, "URL", "");
    settings_.program = stored.readString(kSection, "Program", kDefaultProgram);
    settings_.edit = stored.readString(kSection, "Edit", kDefaultEdit);
    settings_.fileEndings = stored.readString(kSection, "ASCII", kDefaultFileEndings);
    // The monitor learns the downloader's version from here, whatever the command. Written
    // only when it differs, so that the many starts sharing the file usually leave it alone.
    if (stored.readString(kSection, "Verze", "") != kVersion)
        ini.writeString(kSection, "Verze", kVersion);
}

void TMain::dispatch() {
    if (paramCount() == 0) {
        if (settings_.url.empty()) showMissingParameterWarning();
        return;
    }
    const std::string& command = param(1);
    if (command == "ver") return showVersion();
    if (command == "help") return showHelp();
    if (command == "aktpl" && paramCount() == 2 && !param(2).empty()) return replaceProgram();
    if (command == "nast" || command == "proxy") return detectProxy();
    if (isFileJobAddress(command, settings_.fileEndings)) return runFileJob();
    runTextJob();
}

}  // namespace downloader
