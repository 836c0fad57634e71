// The process's command line, exactly as the system passed it.
#pragma once

#include <string>

namespace sys::win32 {

// UTF-8, so that Czech words arrive whatever the system's code page.
std::string rawCommandLine();

}  // namespace sys::win32
