// The form's design units are 96-dpi pixels; the screen may have more, and a window moved to
// a monitor with other scaling is laid out again for that monitor's DPI.
#pragma once

#include <windows.h>

namespace ui::win32 {

// The screen's DPI as the system reports it to the program, which its metrics and fonts
// follow.
int systemDpi();
// The DPI the windows are laid out for: the screen's at start, then the one the system
// announces for the main window.
int layoutDpi();
void setLayoutDpi(int dpi);

// Scales a length in 96-dpi design units to pixels at the layout DPI.
int scaleForDpi(int designUnits);
// The design units of a length in pixels at the layout DPI.
int designFromPixels(int pixels);
RECT scaledRect(int left, int top, int width, int height);

}  // namespace ui::win32
