// "proxy" and "nast": the user's system proxy becomes the proxy of the text jobs.
#include <string>

#include "common/fields.h"
#include "common/ini_file.h"
#include "common/whole_number.h"
#include "downloader/Unit1.h"

namespace downloader {
namespace {

constexpr char kInternetSettings[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
constexpr char kNoProxy[] = ":0";
using Icon = sys::MessageBoxes::Icon;

}  // namespace

void TMain::detectProxy() {
    const std::uint32_t enabled =
        services_.registry.readCurrentUserNumber(kInternetSettings, "ProxyEnable");
    std::string proxy = kNoProxy;
    if (enabled == 0) {
        services_.boxes.show("Nastavení proběhlo úspěšně\nProxy server není používán", "Nápověda",
                             Icon::Information);
    } else if (const auto server =
                   services_.registry.readCurrentUserText(kInternetSettings, "ProxyServer");
               server && !server->empty()) {
        proxy = *server;
        // A port that is not a number ends the command before anything is said or written.
        common::toWholeNumber(common::getField(proxy, ':', 2));
        services_.boxes.show("Nastavení proběhlo úspěšně\nProxy server je nastaven:\nIP: " +
                                 common::getField(proxy, ':', 1) +
                                 "\nPort: " + common::getField(proxy, ':', 2),
                             "Nápověda", Icon::Information);
    } else {
        // Switched on without an address: an empty host means a direct connection anyway.
        services_.boxes.show("Proxy server je zapnut, ale adresa není zadána", "Nápověda",
                             Icon::Information);
    }
    // Host and port go in together: a downloader starting meanwhile sees both or neither.
    common::IniFile(iniPath(".ini"), services_.files)
        .write(common::IniChanges()
                   .setString("Main", "IP", common::getField(proxy, ':', 1))
                   .setInteger("Main", "Port",
                               common::toWholeNumber(common::getField(proxy, ':', 2))));
}

}  // namespace downloader
