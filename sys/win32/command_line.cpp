#include "sys/win32/command_line.h"

#include <windows.h>

#include "ui/win32/wide_text.h"

namespace sys::win32 {

std::string rawCommandLine() { return ui::win32::utf8FromWide(GetCommandLineW()); }

}  // namespace sys::win32
