// The opaque window handle of the portable layers and the system's HWND, one for the other.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/window_handle.h"

namespace common::win32 {

inline HWND windowOf(common::WindowHandle handle) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle));
}

inline common::WindowHandle handleOf(HWND window) {
    return static_cast<common::WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

}  // namespace common::win32
