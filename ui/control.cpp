/*
 * Keeps each control's parent link, bounds and shown properties, and lays out aligned children
 * whenever something that affects the layout changes. Any change to a control's parent, alignment,
 * visibility or bounds asks its parent to realign, but only when the control is aligned. The
 * parent's realign then positions each child through place, which never asks back, so a layout
 * pass cannot loop. The user entry points fire their events only while the control takes user
 * input.
 */
#include "ui/control.h"

#include <algorithm>
#include <utility>

namespace ui {

// Leaving the parent first drops this pointer from the parent's list. Clearing each child's back
// link means a child destroyed later does not erase itself from this destroyed list.
TControl::~TControl() {
    SetParent(nullptr);
    for (TControl* child : controls_) child->parent_ = nullptr;
}

// The control is appended to the new parent's list, so it comes last in that parent's alignment
// order. Each parent, old and new, realigns only if this control is aligned.
void TControl::SetParent(TControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        std::erase(parent_->controls_, this);
        realignParent();
    }
    parent_ = parent;
    if (parent_) {
        parent_->controls_.push_back(this);
        realignParent();
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    place(left, top, width, height);
    realignParent();
}

// Negative sizes clamp to zero. Identical bounds return before anything is reported or laid out. A
// Platform origin updates the fields without calling changed. Only a size change realigns this
// control's own children; a pure move does not.
void TControl::place(int left, int top, int width, int height, ChangeOrigin origin) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (origin == ChangeOrigin::Code) changed(Property::Bounds);
    if (resized) realign();
}

void TControl::SetAlign(TAlign align) {
    if (align == align_) return;
    align_ = align;
    realignParent();
}

void TControl::realignParent() {
    if (parent_ && align_ != TAlign::None) parent_->realign();
}

// Bands are cut from the client rectangle in the order Top, Bottom, Left, Right, Client, each pass
// following Controls(), and hidden children are skipped. Layout test: client 451x416, top band 87
// high gives top=87, status 19 gives bottom=397, forecast 31 gives bottom=366, so the pane gets
// 0,87 451x279. Every client-aligned child gets the same remaining rectangle.
void TControl::realign() {
    int left = 0;
    int top = 0;
    int right = clientWidth();
    int bottom = clientHeight();
    const auto each = [this](TAlign align, auto&& layOut) {
        for (TControl* child : controls_)
            if (child->visible_ && child->align_ == align) layOut(*child);
    };
    each(TAlign::Top, [&](TControl& c) {
        c.place(left, top, right - left, c.height_);
        top += c.height_;
    });
    each(TAlign::Bottom, [&](TControl& c) {
        bottom -= c.height_;
        c.place(left, bottom, right - left, c.height_);
    });
    each(TAlign::Left, [&](TControl& c) {
        c.place(left, top, c.width_, bottom - top);
        left += c.width_;
    });
    each(TAlign::Right, [&](TControl& c) {
        right -= c.width_;
        c.place(right, top, c.width_, bottom - top);
    });
    each(TAlign::Client, [&](TControl& c) { c.place(left, top, right - left, bottom - top); });
}

void TControl::SetCaption(std::string caption) {
    update(caption_, std::move(caption), Property::Caption);
}

// An unchanged visibility returns before the peer or the layout hears of it.
void TControl::SetVisible(bool visible) {
    if (visible == visible_) return;
    setVisibleState(visible);
    visibilityChanged();
}

void TControl::visibilityChanged() {
    changed(Property::Visible);
    realignParent();
}

void TControl::SetEnabled(bool enabled) { update(enabled_, enabled, Property::Enabled); }

void TControl::SetHint(std::string hint) { update(hint_, std::move(hint), Property::Hint); }

void TControl::SetCursor(TCursor cursor) { update(cursor_, cursor, Property::Cursor); }

void TControl::SetFont(TFont font) { update(font_, std::move(font), Property::Appearance); }

void TControl::SetColor(TColor color) { update(color_, color, Property::Appearance); }

// Enabled alone is not enough; takesUserInput also requires acceptsUserInput.
void TControl::userClick() {
    if (takesUserInput()) fire(OnClick, this);
}

void TControl::userDblClick() {
    if (takesUserInput()) fire(OnDblClick, this);
}

void TControl::userMouseMove(int x, int y, TShiftState shift) {
    if (takesUserInput()) fire(OnMouseMove, this, shift, x, y);
}

void TControl::userMouseDown(TMouseButton button, int x, int y, TShiftState shift) {
    if (takesUserInput()) fire(OnMouseDown, this, button, shift, x, y);
}

}  // namespace ui
