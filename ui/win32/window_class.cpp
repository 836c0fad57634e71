/*
 * Registers a window class under the executable's module on first request, with the arrow cursor
 * and the program icon, and returns the name for window creation.
 */
#include "ui/win32/window_class.h"

#include "common/win32/program_icon.h"

namespace ui::win32 {

const wchar_t* windowClass(const wchar_t* name, WNDPROC procedure, UINT style) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof(existing);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // A class that already exists is reused as is, so a later call with another procedure or style
    // changes nothing.
    if (GetClassInfoExW(instance, name, &existing)) return name;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A program without the icon among its resources keeps the system's default.
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ZORBIT_PROGRAM_ICON));
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
    return name;
}

}  // namespace ui::win32
