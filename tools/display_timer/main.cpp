// display_timer.exe <button caption> <runs>: clicks the monitor's update button and times how
// long it takes until the reading it asked for is on the screen, once per run, and prints the
// milliseconds of each run on a line of its own.
//
// display_timer.exe --start <monitor> <button caption> <patience seconds>: starts the monitor
// in its own folder and prints the milliseconds until its first reading is on the screen: the
// update button then carries the station's name as its caption.
//
// The update button is disabled while a request runs and enabled again by the handler that
// shows the delivered reading, so its enabled state marks both ends; it can be read from
// another process without sending the monitor a message.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

#include "tools/timing/precise_clock.h"
#include "tools/timing/program_start.h"

namespace {

constexpr DWORD kPatienceMs = 30'000;
// Between runs: the downloader of the last run ends, and a start right after another
// process's end is slower under Wine than one a moment later.
constexpr DWORD kSettleMs = 300;
constexpr DWORD kStartUpPollMs = 10;

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    wchar_t name[32] = {};
    wchar_t text[256] = {};
    GetClassNameW(window, name, 32);
    // Another process's window text is read without a message, so a monitor still busy
    // starting up answers at once and is not held up.
    GetWindowTextW(window, text, 256);
    if (_wcsicmp(name, L"Button") == 0 && std::wcscmp(text, search.caption) == 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND monitorForm() {
    HWND form = nullptr;
    while ((form = FindWindowExW(nullptr, form, L"ZorbitForm", nullptr)) != nullptr)
        if (IsWindowVisible(form)) return form;
    return nullptr;
}

double millisecondsSince(double start) { return timing::preciseMilliseconds() - start; }

enum class ButtonState { Disabled, Enabled };

// Polls every millisecond until the button is in the state; false after the patience.
bool waitUntil(HWND button, ButtonState state, double start) {
    const bool enabled = state == ButtonState::Enabled;
    while ((IsWindowEnabled(button) != FALSE) != enabled) {
        if (millisecondsSince(start) > kPatienceMs) return false;
        Sleep(1);
    }
    return true;
}

HWND updateButton(const wchar_t* caption) {
    const HWND form = monitorForm();
    Search search{caption};
    if (form) EnumChildWindows(form, findButton, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int timeStartUp(const std::wstring& monitor, const wchar_t* caption, double patienceMs) {
    const double start = timing::preciseMilliseconds();
    if (!timing::startAsProcess(monitor, L"")) {
        std::fputs("the monitor did not start\n", stderr);
        return 2;
    }
    while (!updateButton(caption)) {
        if (millisecondsSince(start) > patienceMs) {
            std::fputs("no reading within the patience\n", stderr);
            return 3;
        }
        // Looking over the form takes the system's time too, which the monitor needs.
        Sleep(kStartUpPollMs);
    }
    std::printf("%.1f\n", millisecondsSince(start));
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 5 && std::wstring_view(argv[1]) == L"--start")
        return timeStartUp(argv[2], argv[3], 1000.0 * _wtof(argv[4]));
    if (argc != 3) {
        std::fputs(
            "usage: display_timer <button caption> <runs>\n"
            "       display_timer --start <monitor> <button caption> <patience seconds>\n",
            stderr);
        return 1;
    }
    const int runs = _wtoi(argv[2]);
    const HWND button = updateButton(argv[1]);
    if (!button) {
        std::fputs("no monitor window with that update button\n", stderr);
        return 2;
    }
    for (int run = 0; run < runs; ++run) {
        Sleep(kSettleMs);
        if (!waitUntil(button, ButtonState::Enabled, timing::preciseMilliseconds())) return 3;
        const double start = timing::preciseMilliseconds();
        PostMessageW(button, BM_CLICK, 0, 0);
        if (!waitUntil(button, ButtonState::Disabled, start) ||
            !waitUntil(button, ButtonState::Enabled, start)) {
            std::fputs("the reading did not arrive\n", stderr);
            return 3;
        }
        std::printf("%.1f\n", millisecondsSince(start));
        std::fflush(stdout);
    }
    return 0;
}
