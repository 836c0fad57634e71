// The form's design units are 96-dpi pixels; the screen may have more.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Scales a length in 96-dpi design units to the pixels of the screen.
int scaleForDpi(int designUnits);
// The design units of a length in screen pixels.
int designFromPixels(int pixels);
RECT scaledRect(int left, int top, int width, int height);

}  // namespace ui::win32
