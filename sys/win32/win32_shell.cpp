/*
 * Starts a file, program or document with the shell's open verb, shown normally and owned by the
 * given window; an empty parameter string is passed as none at all.
 */
#include "sys/win32/win32_shell.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include "common/win32/wide_text.h"
#include "common/win32/window_handle.h"

namespace sys::win32 {

void Win32Shell::start(common::WindowHandle owner, const std::string& target,
                       const std::string& parameters) {
    const std::wstring wideParameters = common::win32::wideFromUtf8(parameters);
    ShellExecuteW(
        common::win32::windowOf(owner), L"open", common::win32::wideFromUtf8(target).c_str(),
        wideParameters.empty() ? nullptr : wideParameters.c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace sys::win32
