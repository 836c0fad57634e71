/*
 * Returns the process's full command line, unsplit, converted from UTF-16 to UTF-8.
 */
#include "sys/win32/command_line.h"

#include <windows.h>

#include "common/win32/wide_text.h"

namespace sys::win32 {

std::string rawCommandLine() { return common::win32::utf8FromWide(GetCommandLineW()); }

}  // namespace sys::win32
