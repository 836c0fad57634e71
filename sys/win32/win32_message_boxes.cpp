#include "sys/win32/win32_message_boxes.h"

#include <windows.h>

#include "common/win32/wide_text.h"

namespace sys::win32 {
namespace {

UINT iconStyle(MessageBoxes::Icon icon) {
    switch (icon) {
        case MessageBoxes::Icon::Information:
            return MB_ICONINFORMATION;
        case MessageBoxes::Icon::Warning:
            return MB_ICONWARNING;
        case MessageBoxes::Icon::Error:
            return MB_ICONERROR;
    }
    return 0;
}

}  // namespace

void Win32MessageBoxes::show(const std::string& text, const std::string& caption, Icon icon) {
    // Without an owner, task-modal keeps the thread's own (hidden) windows from taking input,
    // and a process started in the background would otherwise open its box behind others.
    MessageBoxW(nullptr, common::win32::wideFromUtf8(text).c_str(),
                common::win32::wideFromUtf8(caption).c_str(),
                MB_OK | iconStyle(icon) | MB_TASKMODAL | MB_SETFOREGROUND);
}

}  // namespace sys::win32
