// empty_window.exe: one plain top-level window and its message loop; the floor against which
// the benchmarks measure the monitor's memory under Wine.
#include <windows.h>

int main() {
    const HWND window = CreateWindowExW(0, L"STATIC", L"empty window", WS_OVERLAPPEDWINDOW,
                                        CW_USEDEFAULT, CW_USEDEFAULT, 451, 416, nullptr, nullptr,
                                        GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
