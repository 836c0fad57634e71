#include "sys/win32/win32_shell.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "ui/win32/wide_text.h"
#include "ui/win32/window_handle.h"

namespace sys::win32 {

void Win32Shell::start(common::WindowHandle owner, const std::string& target,
                       const std::string& parameters) {
    const std::wstring wideParameters = ui::win32::wideFromUtf8(parameters);
    ShellExecuteW(ui::win32::windowOf(owner), L"open", ui::win32::wideFromUtf8(target).c_str(),
                  wideParameters.empty() ? nullptr : wideParameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
}

}  // namespace sys::win32
