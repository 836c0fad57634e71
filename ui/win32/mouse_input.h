// The pointer's window messages as the layer's mouse events and cursor.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/control.h"

namespace ui::win32 {

// Reports the message to the control, with the position in its design units; the result
// when the message is fully handled (the cursor was set), otherwise nothing.
std::optional<LRESULT> deliverMouse(TControl& control, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace ui::win32
