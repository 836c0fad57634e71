#include "ui/win32/mouse_input.h"

#include <windowsx.h>

#include "ui/win32/dpi.h"

namespace ui::win32 {
namespace {

TShiftState shiftOf(WPARAM keys) {
    return {(keys & MK_SHIFT) != 0, GetKeyState(VK_MENU) < 0, (keys & MK_CONTROL) != 0};
}

}  // namespace

std::optional<LRESULT> deliverMouse(TControl& control, UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = designFromPixels(GET_X_LPARAM(lParam));
    const int y = designFromPixels(GET_Y_LPARAM(lParam));
    switch (message) {
        case WM_MOUSEMOVE:
            control.userMouseMove(x, y, shiftOf(wParam));
            break;
        case WM_LBUTTONDOWN:
            control.userMouseDown(TMouseButton::Left, x, y, shiftOf(wParam));
            break;
        case WM_RBUTTONDOWN:
            control.userMouseDown(TMouseButton::Right, x, y, shiftOf(wParam));
            break;
        case WM_MBUTTONDOWN:
            control.userMouseDown(TMouseButton::Middle, x, y, shiftOf(wParam));
            break;
        case WM_LBUTTONDBLCLK:
            control.userDblClick();
            break;
        case WM_SETCURSOR:
            if (control.Cursor() == TCursor::HandPoint && LOWORD(lParam) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, IDC_HAND));
                return TRUE;
            }
            break;
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace ui::win32
