// Owner of a window, for the windows the services make for the system's sake (a clipboard
// owner) as well as the controls' windows.
#pragma once

#include <windows.h>

#include "common/unique_handle.h"

namespace common::win32 {

struct WindowTraits {
    static HWND invalid() { return nullptr; }
    static void close(HWND window) { DestroyWindow(window); }
};
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

}  // namespace common::win32
