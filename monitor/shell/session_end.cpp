// Log-off and shutdown: the system may end the process right after telling it, without the
// closing path.
#include <exception>

#include "monitor/Unit1.h"

namespace monitor {

// The settings are kept as closing would keep them, and the icon leaves the tray at once.
// Nobody is there to answer a box now: a save that fails is given up silently, and the file
// stays as it was (the save is all or nothing).
void TMain::ApplicationEvents1EndSession(ui::TObject* Sender) {
    if (saveOnExit()) {
        try {
            Button2Click(Sender);
        } catch (const std::exception&) {
        }
    }
    TrayIcon1.SetVisible(false);
}

}  // namespace monitor
