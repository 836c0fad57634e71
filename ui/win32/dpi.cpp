#include "ui/win32/dpi.h"

#include "ui/scaling.h"
#include "ui/win32/handles.h"

namespace ui::win32 {
namespace {

// Zero until asked for: the screen's DPI is read once, when the first window is laid out.
int currentDpi = 0;

}  // namespace

int systemDpi() {
    static const int dpi = GetDeviceCaps(WindowDc().get(), LOGPIXELSY);
    return dpi;
}

int layoutDpi() {
    if (currentDpi == 0) currentDpi = systemDpi();
    return currentDpi;
}

void setLayoutDpi(int dpi) {
    if (dpi > 0) currentDpi = dpi;
}

int scaleForDpi(int designUnits) { return scaledLength(designUnits, layoutDpi()); }

int designFromPixels(int pixels) { return designLength(pixels, layoutDpi()); }

RECT scaledRect(int left, int top, int width, int height) {
    const PixelBounds bounds = scaledBounds(left, top, width, height, layoutDpi());
    return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

}  // namespace ui::win32
