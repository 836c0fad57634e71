// Registers the peers' own window classes, once per process.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Registers a Unicode class on first use and returns its name.
const wchar_t* windowClass(const wchar_t* name, WNDPROC procedure, UINT style = 0);

}  // namespace ui::win32
