/*
 * Each action finds the control's window through its ControlPeer and sends the message that the
 * system or a user would produce. SendMessageW to a window of this thread runs its window
 * procedure before returning, so the handlers have run when the action ends. Time passes only in
 * let, which runs the message loop until a deadline. A message box is answered by a thread timer
 * armed beforehand with answerNextBoxAfter: its callback runs inside the box's own modal loop.
 */
#include "win32_driver.h"

#include <string_view>

#include "ui/win32/control_peer.h"
#include "ui/win32/message_loop.h"

namespace {

// Often enough for the loop to look at the clock while nothing else happens.
constexpr UINT kWakeMilliseconds = 10;

// Requires that every control's peer is a ui::win32::ControlPeer; static_cast does not check.
HWND windowOf(const ui::TControl& control) {
    return static_cast<ui::win32::ControlPeer*>(control.peer())->handle();
}

// A message box of this thread, found from a timer callback while the box's own loop runs.
BOOL CALLBACK pressOkOfMessageBox(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    // Message boxes are dialogs of the system class "#32770". Returning TRUE skips hidden windows
    // and other classes and lets enumeration go on.
    if (!IsWindowVisible(window) || std::wstring_view(className) != L"#32770") return TRUE;
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
    // FALSE stops the enumeration at the first box found, so one timer presses OK on one box only.
    return FALSE;
}

void CALLBACK answerMessageBox(HWND, UINT, UINT_PTR timer, DWORD) {
    // The timer is killed first so that it fires only once; otherwise it would repeat every
    // interval while the box stays open.
    KillTimer(nullptr, timer);
    EnumThreadWindows(GetCurrentThreadId(), pressOkOfMessageBox, 0);
}

}  // namespace

void Win32Driver::let(unsigned milliseconds) {
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    // A thread timer with no window and no callback posts WM_TIMER to this thread's queue, which
    // wakes GetMessage so the deadline is checked at least every 10 ms even when nothing else
    // arrives.
    const UINT_PTR wake = SetTimer(nullptr, 0, kWakeMilliseconds, nullptr);
    ui::win32::runMessageLoopUntil([deadline] { return GetTickCount64() >= deadline; });
    KillTimer(nullptr, wake);
}

bool Win32Driver::onScreen(const ui::TControl& control) {
    return IsWindowVisible(windowOf(control)) != FALSE;
}

void Win32Driver::clickCheckBox(ui::TCheckBox& box) { SendMessageW(windowOf(box), BM_CLICK, 0, 0); }

void Win32Driver::type(ui::TEdit& edit, const std::string& text) {
    // Each byte of text is sent as a separate WM_CHAR; lParam 1 is a repeat count of one.
    for (const char key : text) SendMessageW(windowOf(edit), WM_CHAR, static_cast<WPARAM>(key), 1);
}

void Win32Driver::pickItem(ui::TComboBox& combo, char initial) {
    SetFocus(windowOf(combo));
    SendMessageW(windowOf(combo), WM_CHAR, static_cast<WPARAM>(initial), 1);
}

void Win32Driver::focus(ui::TControl& control) { SetFocus(windowOf(control)); }

void Win32Driver::minimizeWindow(ui::TForm& form) {
    SendMessageW(windowOf(form), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Win32Driver::restoreWindow(ui::TForm& form) {
    SendMessageW(windowOf(form), WM_SYSCOMMAND, SC_RESTORE, 0);
}

void Win32Driver::pressCloseBox(ui::TForm& form) {
    SendMessageW(windowOf(form), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void Win32Driver::endSession(ui::TForm& form) {
    // WM_ENDSESSION follows only when the window agrees to end the session by returning nonzero,
    // as the system does.
    if (SendMessageW(windowOf(form), WM_QUERYENDSESSION, 0, 0))
        SendMessageW(windowOf(form), WM_ENDSESSION, TRUE, 0);
}

void Win32Driver::wake(ui::TForm& form) {
    SendMessageW(windowOf(form), WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
}

void Win32Driver::answerNextBoxAfter(unsigned milliseconds) {
    SetTimer(nullptr, 0, milliseconds, answerMessageBox);
}
