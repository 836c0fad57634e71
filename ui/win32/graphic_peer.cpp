#include "ui/win32/graphic_peer.h"

#include <cmath>
#include <numbers>

#include "ui/image_list.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"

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

GraphicPeer::GraphicPeer(TControl& control) : control_(control), shown_(bounds()) {
    invalidate(shown_);
}

RECT GraphicPeer::bounds() const {
    return scaledRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void GraphicPeer::changed(Property) {
    // Whatever changed, the old place and the new one are painted again.
    invalidate(shown_);
    shown_ = bounds();
    invalidate(shown_);
}

void GraphicPeer::invalidate(const RECT& area) const {
    InvalidateRect(parentPeer(control_).handle(), &area, TRUE);
}

void PiePeer::paint(HDC dc) {
    const RECT r = bounds();
    const UniqueBrush fill(CreateSolidBrush(colorOr(pie_.Color(), COLOR_WINDOW)));
    const UniquePen outline(CreatePen(PS_SOLID, 1, static_cast<COLORREF>(pie_.PenColor())));
    const Selection brush(dc, fill.get());
    const Selection pen(dc, outline.get());
    const POINT from = onCircle(r, pie_.StartAngle());
    const POINT to = onCircle(r, pie_.EndAngle());
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    Pie(dc, r.left, r.top, r.right, r.bottom, from.x, from.y, to.x, to.y);
}

void PaintBoxPeer::paint(HDC) { box_.platformPaint(); }

void ImagePeer::paint(HDC dc) {
    const TImageList* list = image_.PictureList();
    if (list && list->Contains(image_.PictureIndex()) && artwork_)
        artwork_(dc, *list, image_.PictureIndex(), bounds());
}

}  // namespace ui::win32
