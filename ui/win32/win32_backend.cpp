/*
 * Passes dialog requests to the system's dialogs, captioned with the stored title where they take
 * one, and runs forms modally.
 */
#include "ui/win32/win32_backend.h"

#include <windows.h>

#include "ui/form.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/system_dialogs.h"

namespace ui::win32 {

TModalResult Win32Backend::showMessageDialog(const MessageDialog& dialog) {
    return showMessageBox(dialog, title_);
}

std::optional<std::string> Win32Backend::showOpenDialog(const OpenDialogRequest& request) {
    return showOpenFileDialog(request);
}

void Win32Backend::showException(const std::string& message) { showErrorBox(message, title_); }

TModalResult Win32Backend::showModalForm(TForm& form) {
    const HWND owner = GetActiveWindow();
    // Re-enables and reactivates the owner on every way out, including an exception from Show or
    // the loop; with no active window it does nothing.
    struct Disabled {
        HWND window;
        ~Disabled() {
            if (!window) return;
            EnableWindow(window, TRUE);
            SetActiveWindow(window);
        }
    } disabled{owner};
    if (owner) EnableWindow(owner, FALSE);
    form.Show();
    runMessageLoopUntil([&form] { return !form.Visible(); });
    // Closed by its close box or by code: the layer keeps no result of its own.
    return TModalResult::Cancel;
}

}  // namespace ui::win32
