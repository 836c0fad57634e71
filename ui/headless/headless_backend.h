// The back-end for unit tests: nothing on screen, virtual time, scripted dialog answers.
#pragma once

#include <cstdint>

#include "ui/backend.h"
#include "ui/headless/scripted_dialogs.h"
#include "ui/headless/virtual_timers.h"

namespace ui::headless {

class HeadlessBackend final : public Backend {
public:
    // Runs every timer tick due within this many milliseconds of virtual time.
    void advance(std::uint64_t milliseconds) { timers.advance(milliseconds); }
    std::uint64_t now() const { return timers.now(); }

    void timerChanged(TTimer& timer) override { timers.changed(timer); }
    void timerDestroyed(TTimer& timer) override { timers.destroyed(timer); }
    TModalResult showMessageDialog(const MessageDialog& dialog) override {
        return dialogs.message(dialog);
    }
    std::optional<std::string> showOpenDialog(const OpenDialogRequest& request) override {
        return dialogs.openFile(request);
    }
    TModalResult showModalForm(TForm& form) override;
    void showException(const std::string& message) override { dialogs.exception(message); }

    VirtualTimers timers;
    ScriptedDialogs dialogs;
};

}  // namespace ui::headless
