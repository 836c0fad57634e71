// Push buttons, flat speed buttons and check boxes as the system's BUTTON control.
#pragma once

#include "ui/buttons.h"
#include "ui/check_box.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/graphic_peer.h"

namespace ui::win32 {

// The control identifier of a form's default button: the form names it when the dialog
// manager asks which button Enter presses.
constexpr int kDefaultButtonId = IDOK;

// TButton and TSpeedButton: a click is the control's click. The default button has the
// thicker frame; a speed button's glyph comes from the program's artwork.
class ButtonPeer final : public ControlPeer {
public:
    explicit ButtonPeer(TButton& button);
    ButtonPeer(TSpeedButton& button, PictureArtwork artwork);

    void command(WORD code) override;

private:
    void apply(Property property) override;
    void showGlyph(const TSpeedButton& button);

    TControl& button_;
    PictureArtwork artwork_;
    UniqueBitmap glyph_;
};

// The box does not change its mark itself: the layer decides the next state of a click.
class CheckBoxPeer final : public ControlPeer {
public:
    explicit CheckBoxPeer(TCheckBox& box);

    void command(WORD code) override;
    HBRUSH colors(HDC dc) override { return parentColors(dc); }

private:
    void apply(Property property) override;
    void showState();
    TCheckBox& box_;
};

}  // namespace ui::win32
