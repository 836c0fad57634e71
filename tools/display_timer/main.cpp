// display_timer.exe <button caption> <runs>: clicks the monitor's update button and times how
// long it takes until the reading it asked for is on the screen, once per run, and prints the
// milliseconds of each run on a line of its own.
//
// The update button is disabled while a request runs and enabled again by the handler that
// shows the delivered reading, so its enabled state marks both ends; it can be read from
// another process without sending the monitor a message.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr DWORD kPatienceMs = 30'000;
// Between runs: the downloader of the last run ends, and a start right after another
// process's end is slower under Wine than one a moment later.
constexpr DWORD kSettleMs = 300;

struct Search {
    const wchar_t* caption;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    wchar_t name[32] = {};
    wchar_t text[256] = {};
    GetClassNameW(window, name, 32);
    // SendMessage to another process's button answers at once; the monitor is idle here.
    SendMessageW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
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

double millisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

enum class ButtonState { Disabled, Enabled };

// Polls every millisecond until the button is in the state; false after the patience.
bool waitUntil(HWND button, ButtonState state, const LARGE_INTEGER& start) {
    const bool enabled = state == ButtonState::Enabled;
    while ((IsWindowEnabled(button) != FALSE) != enabled) {
        if (millisecondsSince(start) > kPatienceMs) return false;
        Sleep(1);
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: display_timer <button caption> <runs>\n", stderr);
        return 1;
    }
    const int runs = _wtoi(argv[2]);
    const HWND form = monitorForm();
    Search search{argv[1]};
    if (form) EnumChildWindows(form, findButton, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fputs("no monitor window with that update button\n", stderr);
        return 2;
    }
    for (int run = 0; run < runs; ++run) {
        Sleep(kSettleMs);
        LARGE_INTEGER settled;
        QueryPerformanceCounter(&settled);
        if (!waitUntil(search.found, ButtonState::Enabled, settled)) return 3;
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        PostMessageW(search.found, BM_CLICK, 0, 0);
        if (!waitUntil(search.found, ButtonState::Disabled, start) ||
            !waitUntil(search.found, ButtonState::Enabled, start)) {
            std::fputs("the reading did not arrive\n", stderr);
            return 3;
        }
        std::printf("%.1f\n", millisecondsSince(start));
        std::fflush(stdout);
    }
    return 0;
}
