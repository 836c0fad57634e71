/*
 * Setters for the display controls' properties. Each passes the new value to update, or compares
 * and calls changed itself, under the property it affects: Appearance for alignment, wrap, size,
 * bevels and pen, Picture for the image, Angles for the pie. The two-value setters compare both
 * stored values first, so a call that matches both reports nothing. A call that differs in either
 * reports once.
 */
#include "ui/display.h"

namespace ui {

void TLabel::SetAlignment(TAlignment alignment) {
    update(alignment_, alignment, Property::Appearance);
}

void TLabel::SetWordWrap(bool wordWrap) { update(wordWrap_, wordWrap, Property::Appearance); }

void TLabel::SetAutoSize(bool autoSize) { update(autoSize_, autoSize, Property::Appearance); }

void TPanel::SetBevels(TBevelCut inner, TBevelCut outer) {
    // Both bevels are stored before the single report, so a peer that reads them sees the new
    // pair.
    if (inner == bevelInner_ && outer == bevelOuter_) return;
    bevelInner_ = inner;
    bevelOuter_ = outer;
    changed(Property::Appearance);
}

void TImage::SetPicture(const TImageList* list, int index) {
    // The list pointer and the index count as one picture: changing either repaints it.
    if (list == list_ && index == index_) return;
    list_ = list;
    index_ = index;
    changed(Property::Picture);
}

void TImage::SetGreyed(bool greyed) { update(greyed_, greyed, Property::Picture); }

// The handler gets the paint box as its sender.
void TPaintBox::platformPaint() { fire(OnPaint, this); }

void TPie::SetAngles(int startAngle, int endAngle) {
    if (startAngle == startAngle_ && endAngle == endAngle_) return;
    startAngle_ = startAngle;
    endAngle_ = endAngle;
    changed(Property::Angles);
}

void TPie::SetPenColor(TColor color) { update(penColor_, color, Property::Appearance); }

}  // namespace ui
