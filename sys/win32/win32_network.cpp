#include "sys/win32/win32_network.h"

#include <windows.h>
#include <wininet.h>

namespace sys::win32 {

// The internet library loads on the first call (delay_load/wininet.def): a program that only
// asks after the computer wakes does not load it at every start.
bool Win32Network::connected() {
    DWORD state = 0;
    return InternetGetConnectedState(&state, 0) != FALSE;
}

}  // namespace sys::win32
