// Kelmar, the companion settings editor: started from the installation directory, or fetched
// from the data server by the downloader, which starts it when the download is done.
#include <string>

#include "monitor/Unit1.h"

namespace monitor {

void TMain::startCompanionTool() {
    const std::string tool = dataPath("kelmar.exe");
    if (services_.files.exists(tool)) {
        services_.shell.open(Handle(), tool);
        return;
    }
    if (confirmed("Program Kelmar nebyl nalezen. Přejete si jej stáhnout z Internetu?\nKelmar má "
                  "cca 320 kB, po stažení se automaticky spustí.")) {
        // A file job of the downloader: the document, the mode, the target under the
        // downloader's current directory (inherited from here), and start it when done.
        startDownloader(server.Text() + "kelmar.exe", "W \\Kelmar.exe runme");
    } else {
        inform("Prosím zkopírujte Kelmar do adresáře Zorbitu:\n" +
               services_.files.currentDirectory());
    }
}

}  // namespace monitor
