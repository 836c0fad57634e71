// Addresses made from outside text (the server text, the definition files' sources) reach the
// downloader's command line, the shell or the browser pane only once checked: the data server,
// or anyone who can answer for it over plain HTTP, must not be able to add words to a job or
// open anything but a web page (or, in local-data mode, a file of the Data folder in the pane).
#include <optional>
#include <string>

#include "common/downloader_address.h"
#include "monitor/Unit1.h"
#include "monitor/pages/page_rules.h"

namespace monitor {
namespace {

std::string refusalText(const std::string& address, const char* consequence) {
    return "Adresa „" + address + "“ " + consequence;
}

}  // namespace

bool TMain::startDownloader(const std::string& address, const std::string& jobWords) {
    const common::AllowedSchemes allowed =
        localDataMode() ? common::AllowedSchemes::WebAndLocalFiles : common::AllowedSchemes::Web;
    const std::optional<std::string> argument = common::downloaderArgument(address, allowed);
    if (!argument) {
        StatusBar.SetPanelText(
            2, refusalText(address, "není platná adresa ke stažení, nic se nestahuje."));
        return false;
    }
    services_.shell.open(Handle(), downloaderPath(),
                         jobWords.empty() ? *argument : *argument + " " + jobWords);
    return true;
}

void TMain::openWebPage(const std::string& address) {
    const std::optional<std::string> page =
        common::downloaderArgument(address, common::AllowedSchemes::Web);
    if (!page) {
        StatusBar.SetPanelText(
            2, refusalText(address, "není platná internetová adresa, stránka se neotevře."));
        return;
    }
    services_.shell.open(Handle(), *page);
}

bool TMain::showInPane(const std::string& address) {
    const std::string dataFolder = dataPath("Data");
    const std::optional<std::string> page = pages::paneAddress(
        address, localDataMode() ? std::optional<std::string_view>(dataFolder) : std::nullopt);
    if (!page) {
        StatusBar.SetPanelText(
            2, refusalText(address, "není platná adresa stránky, stránka se nezobrazí."));
        // The page shown before must not pass for the one asked for.
        CppWebBrowser1.Navigate(kBlankPage);
        return false;
    }
    CppWebBrowser1.Navigate(*page);
    return true;
}

}  // namespace monitor
