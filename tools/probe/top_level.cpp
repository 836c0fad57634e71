/*
 * Lists top-level windows through EnumWindows and polls that list for a window that a caller's
 * predicate accepts.
 */
#include "top_level.h"

#include "window_query.h"

namespace {

constexpr DWORD kPollMs = 50;

BOOL CALLBACK collect(HWND window, LPARAM list) {
    // The vector arrives through the LPARAM; returning TRUE keeps the enumeration going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

HWND findOnce(const std::function<bool(HWND)>& matches) {
    HWND hidden = nullptr;
    for (HWND window : topLevelWindows()) {
        if (!matches(window)) continue;
        if (IsWindowVisible(window)) return window;
        // The first hidden match is the answer only if no visible match follows it in enumeration
        // order.
        if (hidden == nullptr) hidden = window;
    }
    return hidden;
}

}  // namespace

std::vector<HWND> topLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

TopLevelSummary summarize(HWND window) {
    TopLevelSummary summary;
    summary.hwnd = window;
    summary.className = className(window);
    summary.visible = IsWindowVisible(window) != FALSE;
    summary.caption = caption(window);
    // Another process's tooltip keeps no caption the system could hand out: its text answers
    // only WM_GETTEXT. Hidden windows are not asked, so idle helper windows cost nothing.
    if (summary.caption.empty() && summary.visible) summary.caption = controlText(window);
    GetWindowThreadProcessId(window, &summary.processId);
    return summary;
}

HWND waitForTopLevel(double seconds, const std::function<bool(HWND)>& matches) {
    // Fractional seconds truncate to whole milliseconds, so 2.5 gives 2500; the loop looks once
    // even when that time is zero.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000.0);
    for (;;) {
        if (HWND found = findOnce(matches)) return found;
        if (GetTickCount64() >= deadline) return nullptr;
        Sleep(kPollMs);
    }
}
