/*
 * Creates a hidden tool popup whose procedure turns the test's kSimulateDpiChange into a
 * WM_DPICHANGED sent to the form. The message carries the form's present rectangle scaled to the
 * new DPI. The reply is layoutDpi, read after the form has handled the message, so the sender
 * learns the DPI the layout now uses.
 */
#include "scaling_hook.h"

#include <stdexcept>

#include "ui/win32/dpi.h"
#include "ui/win32/window_class.h"

ScalingHook::ScalingHook(HWND form) : form_(form) {
    window_.reset(CreateWindowExW(
        WS_EX_TOOLWINDOW, ui::win32::windowClass(L"UiDemoScaling", procedure), L"", WS_POPUP, 0, 0,
        0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window_) throw std::runtime_error("The scaling hook's window could not be created");
    // Until this runs, the user data reads 0, and procedure passes every message, including
    // creation's, to DefWindowProcW.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT CALLBACK ScalingHook::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ScalingHook*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // A wParam of 0 would scale the rectangle to nothing, so it is passed on like any other
    // message.
    if (message != kSimulateDpiChange || !self || wParam == 0)
        return DefWindowProcW(window, message, wParam, lParam);
    // As the system suggests it: the same corner, the size in proportion to the scaling.
    const int dpi = static_cast<int>(wParam);
    const int from = ui::win32::layoutDpi();
    RECT suggested;
    GetWindowRect(self->form_, &suggested);
    // For example, a form 400 pixels wide at a layout DPI of 96 and a new DPI of 144 gets
    // MulDiv(400, 144, 96) = 600. The left and top edges stay where they are.
    suggested.right = suggested.left + MulDiv(suggested.right - suggested.left, dpi, from);
    suggested.bottom = suggested.top + MulDiv(suggested.bottom - suggested.top, dpi, from);
    SendMessageW(self->form_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    // Read again after SendMessageW returns, so the reply reflects whatever the form's handler
    // changed.
    return ui::win32::layoutDpi();
}
