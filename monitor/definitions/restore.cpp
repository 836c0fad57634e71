// Bringing back the definition files that the downloader kept as backups.
#include <initializer_list>
#include <string>

#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The backup and the file trade places through a copy of the file, each step one whole
// replace, so that the file's name always holds a complete file for the lists to be read
// from, and each content survives under some name whenever the program is stopped: the
// replaced definitions become the backup, and a second restore undoes the first. Without a
// file to replace, the backup simply takes its name.
void swapWithBackup(sys::FileSystem& files, const std::string& current, const std::string& backup) {
    if (!files.exists(backup)) return;
    const std::string parked = current + ".swap";
    const auto former = files.readFile(current);
    if (former && !files.writeFile(parked, *former)) return;
    if (!files.replace(backup, current)) {
        if (former) files.remove(parked);
        return;
    }
    if (former) files.replace(parked, backup);
}

}  // namespace

void TMain::Button4Click(ui::TObject*) {
    for (const std::string name : {"tpl", "pwc"}) {
        if (!confirmed("Přejete si obnovit " + name + ".ini?")) continue;
        const std::string stem = dataPath("Data\\") + name;
        swapWithBackup(services_.files, stem + ".ini", stem + ".old");
    }
}

}  // namespace monitor
