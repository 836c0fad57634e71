// The back-end on Windows: system timers, the system's modal dialogs, modal forms.
#pragma once

#include <string>

#include "ui/backend.h"
#include "ui/win32/system_timers.h"

namespace ui::win32 {

class Win32Backend final : public Backend {
public:
    // The caption of plain message boxes and of the error box; the application's peer keeps
    // it equal to the application's title.
    void setTitle(std::string title) { title_ = std::move(title); }

    void timerChanged(TTimer& timer) override { timers_.changed(timer); }
    void timerDestroyed(TTimer& timer) override { timers_.destroyed(timer); }
    TModalResult showMessageDialog(const MessageDialog& dialog) override;
    std::optional<std::string> showOpenDialog(const OpenDialogRequest& request) override;
    // Disables the active window and runs the loop until the form is closed.
    TModalResult showModalForm(TForm& form) override;
    void showException(const std::string& message) override;

private:
    SystemTimers timers_;
    std::string title_;
};

}  // namespace ui::win32
