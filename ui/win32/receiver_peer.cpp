#include "ui/win32/receiver_peer.h"

#include <stdexcept>
#include <string>

#include "common/cp1250.h"
#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/guarded.h"
#include "ui/win32/mouse_input.h"

namespace ui::win32 {
namespace {

constexpr char kReceiverClass[] = "ZorbitReceiver";

void registerReceiverClass(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSA receiver{};
        receiver.lpfnWndProc = procedure;
        receiver.hInstance = GetModuleHandleW(nullptr);
        receiver.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        receiver.lpszClassName = kReceiverClass;
        return RegisterClassA(&receiver) != 0;
    }();
    (void)registered;
}

}  // namespace

ReceiverPeer::ReceiverPeer(TEdit& edit) : ControlPeer(edit), edit_(edit) {
    registerReceiverClass(procedure);
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (edit.Visible()) style |= WS_VISIBLE;
    const RECT r = scaledRect(edit.Left(), edit.Top(), edit.Width(), edit.Height());
    const std::string text = common::utf8ToCp1250(edit.Text());
    const HWND window = CreateWindowExA(
        WS_EX_CLIENTEDGE, kReceiverClass, text.c_str(), style, r.left, r.top, r.right - r.left,
        r.bottom - r.top, parentPeer(edit).handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) throw std::runtime_error("The receiving control could not be created");
    adopt(window);
}

void ReceiverPeer::apply(Property property) {
    if (property == Property::Text) {
        // Goes through our own WM_SETTEXT, which sees that we are applying and reports nothing.
        SetWindowTextA(handle(), common::utf8ToCp1250(edit_.Text()).c_str());
        InvalidateRect(handle(), nullptr, TRUE);
        return;
    }
    ControlPeer::apply(property);
}

void ReceiverPeer::received(const char* bytes) {
    InvalidateRect(handle(), nullptr, TRUE);
    if (!applying() && bytes) edit_.userSetText(common::cp1250ToUtf8(bytes));
}

void ReceiverPeer::paint() {
    const PaintScope painting(handle());
    const HDC dc = painting.dc();
    RECT client;
    GetClientRect(handle(), &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const Selection selected(dc, font());
    SetBkMode(dc, TRANSPARENT);
    const std::wstring text = common::win32::wideFromUtf8(edit_.Text());
    InflateRect(&client, -2, 0);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &client,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CALLBACK ReceiverPeer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded(0, [&]() -> LRESULT {
        auto* self = dynamic_cast<ReceiverPeer*>(of(window));
        if (!self) return DefWindowProcA(window, message, wParam, lParam);
        switch (message) {
            case WM_SETTEXT: {
                const LRESULT stored = DefWindowProcA(window, message, wParam, lParam);
                if (stored) self->received(reinterpret_cast<const char*>(lParam));
                return stored;
            }
            case WM_PAINT:
                self->paint();
                return 0;
            default:
                if (auto handled = deliverMouse(self->control(), message, wParam, lParam))
                    return *handled;
                return DefWindowProcA(window, message, wParam, lParam);
        }
    });
}

}  // namespace ui::win32
