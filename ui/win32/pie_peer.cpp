#include "ui/win32/pie_peer.h"

#include <cmath>
#include <numbers>

#include "ui/win32/fonts.h"
#include "ui/win32/guarded.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {
namespace {

// A point on the circle inscribed in the rectangle, at an angle counted counter-clockwise
// from three o'clock; GDI's y axis points down.
POINT onCircle(const RECT& r, int degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double cx = (r.left + r.right) / 2.0;
    const double cy = (r.top + r.bottom) / 2.0;
    const double radius = (r.right - r.left) / 2.0;
    return {static_cast<LONG>(std::lround(cx + radius * std::cos(radians))),
            static_cast<LONG>(std::lround(cy - radius * std::sin(radians)))};
}

}  // namespace

PiePeer::PiePeer(TPie& pie) : ControlPeer(pie), pie_(pie) {
    createChild(windowClass(L"ZorbitPie", procedure), 0);
    reshape();
}

void PiePeer::apply(Property property) {
    ControlPeer::apply(property);
    if (property == Property::Bounds || property == Property::Angles ||
        property == Property::Appearance) {
        reshape();
        InvalidateRect(handle(), nullptr, TRUE);
    }
}

void PiePeer::drawWedge(HDC dc) const {
    RECT r;
    GetClientRect(handle(), &r);
    const POINT from = onCircle(r, pie_.StartAngle());
    const POINT to = onCircle(r, pie_.EndAngle());
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    Pie(dc, r.left, r.top, r.right, r.bottom, from.x, from.y, to.x, to.y);
}

void PiePeer::traceWedge(HDC dc) const {
    BeginPath(dc);
    drawWedge(dc);
    EndPath(dc);
}

void PiePeer::reshape() const {
    if (!handle()) return;
    UniqueRegion shape;
    {
        const WindowDc window(handle());
        const HDC dc = window.get();
        traceWedge(dc);
        shape.reset(PathToRegion(dc));
        // A path's region leaves out the right and bottom edges of the outline; the outline
        // widened to the pen's width puts them back.
        const UniquePen pen(CreatePen(PS_SOLID, 2, 0));
        const Selection selected(dc, pen.get());
        traceWedge(dc);
        WidenPath(dc);
        const UniqueRegion outline(PathToRegion(dc));
        CombineRgn(shape.get(), shape.get(), outline.get(), RGN_OR);
    }
    // The window owns the region from here on.
    if (SetWindowRgn(handle(), shape.get(), TRUE)) (void)shape.release();
}

void PiePeer::paint() const {
    const PaintScope painting(handle());
    const UniqueBrush fill(CreateSolidBrush(colorOr(pie_.Color(), COLOR_WINDOW)));
    const UniquePen outline(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(pie_.PenColor())));
    const Selection brush(painting.dc(), fill.get());
    const Selection pen(painting.dc(), outline.get());
    drawWedge(painting.dc());
}

LRESULT CALLBACK PiePeer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded(0, [&]() -> LRESULT {
        if (message == WM_NCHITTEST) return HTTRANSPARENT;
        auto* self = dynamic_cast<PiePeer*>(of(window));
        if (self && message == WM_PAINT) {
            self->paint();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace ui::win32
