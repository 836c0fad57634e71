// What a program sees of a restarting shell: its tray icon forgotten, then the new shell's
// "TaskbarCreated" announcement to every top-level window.
#pragma once

#include <windows.h>

// False when the notification area held no icon `iconId` of `owner` to forget; the
// announcement goes out either way.
bool restartShellFor(HWND owner, UINT iconId);
