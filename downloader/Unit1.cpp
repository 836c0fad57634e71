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
    settings_.proxyHost = ini.readString(kSection, "IP", "");
    settings_.proxyPort = ini.readInteger(kSection, "Port", 0);
    settings_.url = ini.readString(kSection, "URL", "");
    settings_.program = ini.readString(kSection, "Program", kDefaultProgram);
    settings_.edit = ini.readString(kSection, "Edit", kDefaultEdit);
    settings_.fileEndings = ini.readString(kSection, "ASCII", kDefaultFileEndings);
    // The monitor learns the downloader's version from here, whatever the command.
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
