// The system's modal dialogs: message boxes, the standard error box and the file-open dialog.
// Each runs the system's own modal loop, so timers keep ticking while it is open.
#pragma once

#include <optional>
#include <string>

#include "ui/backend.h"

namespace ui::win32 {

// `title` is the application's title, the caption of plain boxes and of the error box.
TModalResult showMessageBox(const MessageDialog& dialog, const std::string& title);
void showErrorBox(const std::string& message, const std::string& title);
std::optional<std::string> showOpenFileDialog(const OpenDialogRequest& request);

}  // namespace ui::win32
