#include "ui/win32/graphic_peer.h"

#include "common/win32/wide_text.h"
#include "ui/image_list.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/dpi.h"
#include "ui/win32/tooltips.h"

namespace ui::win32 {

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
    if (list && list->Contains(image_.PictureIndex()) && artwork_)
        artwork_(dc, *list, image_.PictureIndex(), bounds());
}

}  // namespace ui::win32
