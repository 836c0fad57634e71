// A top-level form window on the Windows desktop, sized in the form's 96-dpi design units.
#pragma once

#include <windows.h>

#include <string>

#include "common/unique_handle.h"

namespace ui::win32 {

struct WindowTraits {
    static HWND invalid() { return nullptr; }
    static void close(HWND window) { DestroyWindow(window); }
};
using UniqueWindow = common::UniqueHandle<HWND, WindowTraits>;

// Scales a length in 96-dpi design units to the pixels of the screen.
int scaleForDpi(int designUnits);

class FormWindow {
public:
    enum class Visibility { Shown, Hidden };

    // Caption in UTF-8; the client area is centred on the screen. Closing the main form ends
    // the message loop.
    FormWindow(const std::string& caption, int clientWidth, int clientHeight,
               Visibility visibility);

    HWND handle() const { return window_.get(); }

private:
    UniqueWindow window_;
};

// Runs until the main form closes; returns the exit code it posted.
int runMessageLoop();

}  // namespace ui::win32
