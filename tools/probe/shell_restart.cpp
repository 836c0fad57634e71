#include "shell_restart.h"

// After windows.h, which it needs.
#include <shellapi.h>

bool restartShellFor(HWND owner, UINT iconId) {
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = owner;
    icon.uID = iconId;
    const bool forgotten = Shell_NotifyIconW(NIM_DELETE, &icon) != FALSE;
    // Not waiting for the answers, as the shell does not: a hung program cannot hold us.
    SendNotifyMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    return forgotten;
}
