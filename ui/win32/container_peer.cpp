#include "ui/win32/container_peer.h"

#include <windowsx.h>

#include <ranges>

#include "ui/win32/fonts.h"
#include "ui/win32/graphic_peer.h"
#include "ui/win32/guarded.h"
#include "ui/win32/mouse_input.h"

namespace ui::win32 {
namespace {

GraphicPeer* graphicOf(const TControl& control) {
    return control.Visible() ? dynamic_cast<GraphicPeer*>(control.peer()) : nullptr;
}

}  // namespace

HBRUSH ContainerPeer::background() const {
    return brush_ ? brush_.get() : GetSysColorBrush(COLOR_BTNFACE);
}

void ContainerPeer::apply(Property property) {
    if (property == Property::Appearance) {
        const TColor color = control().Color();
        brush_.reset(color == clDefault ? nullptr : CreateSolidBrush(static_cast<COLORREF>(color)));
    }
    ControlPeer::apply(property);
    if (property == Property::Caption) InvalidateRect(handle(), nullptr, TRUE);
}

LRESULT CALLBACK ContainerPeer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded(0, [&] {
        auto* self = dynamic_cast<ContainerPeer*>(of(window));
        if (self) {
            if (auto handled = self->message(message, wParam, lParam)) return *handled;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

std::optional<LRESULT> ContainerPeer::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam == 0) {
                menuCommand(LOWORD(wParam));
            } else if (ControlPeer* child = of(reinterpret_cast<HWND>(lParam))) {
                child->command(HIWORD(wParam));
            }
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (ControlPeer* child = of(header.hwndFrom)) return child->notify(header);
            return std::nullopt;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
            if (ControlPeer* child = of(reinterpret_cast<HWND>(lParam))) {
                if (HBRUSH brush = child->colors(reinterpret_cast<HDC>(wParam)))
                    return reinterpret_cast<LRESULT>(brush);
            }
            return std::nullopt;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background());
            return 1;
        }
        case WM_PAINT:
            paint();
            return 0;
        default:
            return pointer(message, wParam, lParam);
    }
}

void ContainerPeer::paint() {
    {
        const PaintScope painting(handle());
        RECT client;
        GetClientRect(handle(), &client);
        paintFrame(painting.dc(), client);
        for (TControl* child : control().Controls())
            if (GraphicPeer* graphic = graphicOf(*child)) graphic->paint(painting.dc());
    }
    painted();
}

TControl* ContainerPeer::graphicAt(POINT point) const {
    for (TControl* child : control().Controls() | std::views::reverse) {
        if (const GraphicPeer* graphic = graphicOf(*child)) {
            const RECT r = graphic->bounds();
            if (PtInRect(&r, point)) return child;
        }
    }
    return nullptr;
}

std::optional<LRESULT> ContainerPeer::pointer(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool isPointer = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN ||
                           message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
                           message == WM_LBUTTONDBLCLK;
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TControl* graphic = isPointer ? graphicAt(point) : nullptr;
    if (!graphic) return deliverMouse(control(), message, wParam, lParam);
    // The windowless control takes the pointer in its own coordinates.
    const RECT r = graphicOf(*graphic)->bounds();
    return deliverMouse(*graphic, message, wParam, MAKELPARAM(point.x - r.left, point.y - r.top));
}

}  // namespace ui::win32
