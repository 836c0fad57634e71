// A top-level form window on the Windows desktop, sized in the form's 96-dpi design units.
#pragma once

#include <windows.h>

#include <string>

#include "ui/win32/dpi.h"
#include "ui/win32/handles.h"
#include "ui/win32/message_loop.h"

namespace ui::win32 {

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

}  // namespace ui::win32
