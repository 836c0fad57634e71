// empty_window.exe [--page ADDRESS]: one plain top-level window and its message loop; the
// floor against which the benchmarks measure the monitor's memory under Wine. With --page, the
// window also shows that page in the system's browser control, as the monitor's pane does: the
// floor of any program that shows a page so.
#include <windows.h>

#include <memory>
#include <string_view>

#include "common/win32/wide_text.h"
#include "ui/win32/browser_control.h"

int wmain(int argc, wchar_t** argv) {
    const HWND window = CreateWindowExW(
        0, L"STATIC", L"empty window", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
        CW_USEDEFAULT, 451, 416, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    std::unique_ptr<ui::win32::BrowserControl> browser;
    if (argc == 3 && std::wstring_view(argv[1]) == L"--page") {
        browser = ui::win32::BrowserControl::create(window, [](const std::string&) {});
        if (browser) browser->navigate(common::win32::utf8FromWide(argv[2]));
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
