// A component with a place on its parent: bounds in 96-dpi design units, alignment,
// visibility, enabling, and the mouse events every kind of control can raise.
#pragma once

#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class TControl : public TComponent {
public:
    using TComponent::TComponent;
    ~TControl() override;

    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    // In the order they were given this parent; the alignment follows this order.
    const std::vector<TControl*>& Controls() const { return controls_; }

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    void SetBounds(int left, int top, int width, int height);

    // Aligned controls are laid out inside their parent's client area at once, as the
    // handlers read the resulting sizes: top ones stack downwards and bottom ones upwards in
    // their order, then left and right ones, and a client-aligned one takes what is left.
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);

    // Labels, buttons, panels, group boxes, check boxes and forms show it.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A disabled control takes no user input.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    const TFont& Font() const { return font_; }
    void SetFont(TFont font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseDown;

    // The user's input; X and Y are relative to the control.
    virtual void userClick();
    void userDblClick();
    void userMouseMove(int x, int y, TShiftState shift = {});
    void userMouseDown(TMouseButton button, int x, int y, TShiftState shift = {});

protected:
    virtual int clientWidth() const { return width_; }
    virtual int clientHeight() const { return height_; }
    // Sets the bounds without asking the parent to realign: the parent's own layout step,
    // or the platform reporting what the user did (then the peer is not told).
    void place(int left, int top, int width, int height, ChangeOrigin origin = ChangeOrigin::Code);
    void realign();
    bool takesUserInput() const { return enabled_ && acceptsUserInput(); }
    // SetVisible in two steps, for a form whose show handler must see itself visible before
    // anything appears: the state first, then the peer and the parent's layout.
    void setVisibleState(bool visible) { visible_ = visible; }
    void visibilityChanged();

private:
    void realignParent();

    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    TAlign align_ = TAlign::None;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    std::string hint_;
    TCursor cursor_ = TCursor::Default;
    TFont font_;
    TColor color_ = clDefault;
};

}  // namespace ui
