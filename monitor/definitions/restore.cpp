// Bringing back the definition files that the downloader kept as backups.
#include <initializer_list>
#include <string>

#include "monitor/Unit1.h"

namespace monitor {
namespace {

// The backup and the file trade names through a third, so a restore loses neither: the
// replaced definitions become the backup, and a second restore undoes the first. Without a
// file to replace, the backup simply takes its name. Whatever step fails, each file keeps
// its content under one of the two names.
void swapWithBackup(sys::FileSystem& files, const std::string& current, const std::string& backup) {
    if (!files.exists(backup)) return;
    const std::string parked = current + ".swap";
    const bool currentParked = files.rename(current, parked);
    if (!files.rename(backup, current)) {
        if (currentParked) files.rename(parked, current);
        return;
    }
    if (currentParked) files.rename(parked, backup);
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
