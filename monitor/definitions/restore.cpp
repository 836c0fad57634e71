// Bringing back the definition files that the downloader kept as backups.
#include <initializer_list>
#include <string>

#include "monitor/Unit1.h"
#include "monitor/definitions/files_report.h"

namespace monitor {
namespace {

enum class RestoreOutcome { Restored, NoBackup, NotReplaced };

// The backup and the file trade places through a copy of the file, each step one whole
// replace, so that the file's name always holds a complete file for the lists to be read
// from, and each content survives under some name whenever the program is stopped: the
// replaced definitions become the backup, and a second restore undoes the first. Without a
// file to replace, the backup simply takes its name.
RestoreOutcome swapWithBackup(sys::FileSystem& files, const std::string& current,
                              const std::string& backup) {
    if (!files.exists(backup)) return RestoreOutcome::NoBackup;
    const std::string parked = current + ".swap";
    const auto former = files.readFile(current);
    if (former && !files.writeFile(parked, *former)) return RestoreOutcome::NotReplaced;
    if (!files.replace(backup, current, sys::FileSystem::WhenInUse::WaitAMoment)) {
        if (former) files.remove(parked);
        return RestoreOutcome::NotReplaced;
    }
    if (former) files.replace(parked, backup, sys::FileSystem::WhenInUse::WaitAMoment);
    return RestoreOutcome::Restored;
}

// What the user is told once both questions are answered: the files brought back, then
// those that could not be, and why.
class RestoreReport {
public:
    void add(const std::string& name, RestoreOutcome outcome) {
        switch (outcome) {
            case RestoreOutcome::Restored:
                restored_ += "\n" + name + ".ini";
                return;
            case RestoreOutcome::NoBackup:
                notRestored_ += "\n" + name + ".ini (záloha " + name + ".old neexistuje)";
                return;
            case RestoreOutcome::NotReplaced:
                notRestored_ += "\n" + name + ".ini (soubor nebo jeho zálohu nyní nelze přepsat)";
                return;
        }
    }
    bool empty() const { return restored_.empty() && notRestored_.empty(); }
    bool complete() const { return notRestored_.empty(); }
    std::string text() const {
        return definitions::filesReport(
            "Následující soubory byly obnoveny ze zálohy:",
            restored_.empty() ? "" : restored_ + "\nPoužijí se po příštím spuštění programu.",
            "Následující soubory se nepodařilo obnovit:", notRestored_);
    }

private:
    std::string restored_, notRestored_;
};

}  // namespace

void TMain::Button4Click(ui::TObject*) {
    RestoreReport report;
    for (const std::string name : {"tpl", "pwc"}) {
        if (!confirmed("Přejete si obnovit " + name + ".ini?")) continue;
        const std::string stem = dataPath("Data\\") + name;
        report.add(name, swapWithBackup(services_.files, stem + ".ini", stem + ".old"));
    }
    if (report.empty()) return;
    if (report.complete()) {
        inform(report.text());
    } else {
        warn(report.text());
    }
}

}  // namespace monitor
