#include "ui/win32/form_window.h"

#include "ui/win32/wide_text.h"

namespace ui::win32 {
namespace {

constexpr wchar_t kFormClass[] = L"TForm";

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY && GetWindow(window, GW_OWNER) == nullptr) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void registerFormClass() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = formProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kFormClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

FormWindow::FormWindow(const std::string& caption, int clientWidth, int clientHeight,
                       Visibility visibility) {
    registerFormClass();
    constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
    RECT bounds{0, 0, scaleForDpi(clientWidth), scaleForDpi(clientHeight)};
    AdjustWindowRectEx(&bounds, kStyle, FALSE, 0);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_.reset(CreateWindowExW(0, kFormClass, wideFromUtf8(caption).c_str(), kStyle, left, top,
                                  width, height, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    if (visibility == Visibility::Shown) {
        ShowWindow(window_.get(), SW_SHOWNORMAL);
        UpdateWindow(window_.get());
    }
}

}  // namespace ui::win32
