// Asks another process's windows about their state, never waiting long on one that hangs.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

// Empty when the window did not answer in time or is gone.
std::optional<LRESULT> query(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

std::wstring className(HWND window);

// The title as the system keeps it: no message is sent, so a hung program cannot stall us.
std::wstring caption(HWND window);

// WM_GETTEXT rather than GetWindowText, which sees nothing in another process's edits.
std::wstring controlText(HWND window);

// The bytes an ANSI window holds, unchanged by any code page, through WM_GETTEXT's A form.
std::string ansiText(HWND window);

// One item of a list or combo box, through its length and text messages.
std::wstring itemText(HWND window, UINT lengthMessage, UINT textMessage, WPARAM index);

// Ordinal, so it holds for Czech letters whatever the locale.
bool sameIgnoringCase(std::wstring_view a, std::wstring_view b);
