#include "ui/win32/dpi.h"

#include "ui/win32/handles.h"

namespace ui::win32 {
namespace {

int screenDpi() { return GetDeviceCaps(WindowDc().get(), LOGPIXELSY); }

}  // namespace

int scaleForDpi(int designUnits) {
    return MulDiv(designUnits, screenDpi(), USER_DEFAULT_SCREEN_DPI);
}

int designFromPixels(int pixels) { return MulDiv(pixels, USER_DEFAULT_SCREEN_DPI, screenDpi()); }

RECT scaledRect(int left, int top, int width, int height) {
    const int x = scaleForDpi(left);
    const int y = scaleForDpi(top);
    return {x, y, x + scaleForDpi(width), y + scaleForDpi(height)};
}

}  // namespace ui::win32
