#include "ui/win32/graphic_peer.h"

#include <cstdint>
#include <span>

#include "common/win32/wide_text.h"
#include "ui/image_list.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/dpi.h"
#include "ui/win32/handles.h"
#include "ui/win32/pixel_bitmap.h"
#include "ui/win32/tooltips.h"

namespace ui::win32 {
namespace {

// A pixel of a picture drawn greyed: its brightness, lightened towards white, as a disabled
// picture looks.
std::uint32_t greyed(std::uint32_t pixel) {
    const std::uint32_t blue = pixel & 0xffu;
    const std::uint32_t green = (pixel >> 8) & 0xffu;
    const std::uint32_t red = (pixel >> 16) & 0xffu;
    const std::uint32_t brightness = (red * 299 + green * 587 + blue * 114) / 1000;
    const std::uint32_t grey = brightness + (255 - brightness) * 2 / 5;
    return grey | grey << 8 | grey << 16;
}

}  // namespace

GraphicPeer::GraphicPeer(TControl& control) : control_(control), shown_(bounds()) {
    invalidate(shown_);
    showHint();
}

RECT GraphicPeer::bounds() const {
    return scaledRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
}

void GraphicPeer::changed(Property property) {
    if (property == Property::Hint || property == Property::Bounds) showHint();
    // Whatever changed, the old place and the new one are painted again.
    invalidate(shown_);
    shown_ = bounds();
    invalidate(shown_);
}

void GraphicPeer::showHint() const {
    if (Tooltips* tips = Tooltips::of(control_))
        tips->setForArea(parentPeer(control_).handle(), reinterpret_cast<UINT_PTR>(this), bounds(),
                         common::win32::wideFromUtf8(control_.Hint()));
}

void GraphicPeer::invalidate(const RECT& area) const {
    InvalidateRect(parentPeer(control_).handle(), &area, TRUE);
}

void PaintBoxPeer::paint(HDC) { box_.platformPaint(); }

void ImagePeer::paint(HDC dc) {
    const TImageList* list = image_.PictureList();
    if (!list || !list->Contains(image_.PictureIndex()) || !artwork_) return;
    const RECT area = bounds();
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    PixelBitmap copy(image_.Greyed() ? width : 0, image_.Greyed() ? height : 0);
    if (!copy.pixels) {
        artwork_(dc, *list, image_.PictureIndex(), area);
        return;
    }
    // Drawn over a copy of what lies beneath and then greyed as a whole, so that the
    // picture's transparent parts keep the background's shade.
    const UniqueDc memory(CreateCompatibleDC(dc));
    const Selection selected(memory.get(), copy.bitmap.get());
    BitBlt(memory.get(), 0, 0, width, height, dc, area.left, area.top, SRCCOPY);
    artwork_(memory.get(), *list, image_.PictureIndex(), RECT{0, 0, width, height});
    GdiFlush();
    for (std::uint32_t& pixel : std::span(copy.pixels, static_cast<std::size_t>(width) * height))
        pixel = greyed(pixel);
    BitBlt(dc, area.left, area.top, width, height, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace ui::win32
