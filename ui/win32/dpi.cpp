#include "ui/win32/dpi.h"

namespace ui::win32 {
namespace {

int screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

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
