// The real system services, one of each, for a program's entry point.
#pragma once

#include "sys/win32/cng_signature_check.h"
#include "sys/win32/win32_clipboard.h"
#include "sys/win32/win32_clock.h"
#include "sys/win32/win32_file_system.h"
#include "sys/win32/win32_http.h"
#include "sys/win32/win32_message_boxes.h"
#include "sys/win32/win32_registry.h"
#include "sys/win32/win32_shell.h"
#include "sys/win32/win32_window_messages.h"

namespace sys::win32 {

struct Win32Services {
    Win32Http http;
    Win32FileSystem files;
    Win32Shell shell;
    Win32WindowMessages windows;
    Win32Clipboard clipboard;
    Win32Registry registry;
    Win32Clock clock;
    Win32MessageBoxes messageBoxes;
    CngSignatureCheck signatures;
};

}  // namespace sys::win32
