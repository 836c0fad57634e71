/*
 * Maps push buttons, speed buttons and check boxes onto the system BUTTON control. Each
 * constructor creates the window and then calls changed for its own properties, so the new window
 * shows them. apply handles the button-specific properties and passes the rest to ControlPeer.
 * Clicks come back through command, which ignores notifications that arrive while a property is
 * being applied.
 */
#include "ui/win32/button_peers.h"

#include <utility>

#include "ui/image_list.h"
#include "ui/win32/dpi.h"
#include "ui/win32/pixel_bitmap.h"

namespace ui::win32 {
namespace {

// The picture on the button's own face colour, at the list's size for the screen's DPI.
UniqueBitmap drawGlyph(const TImageList& list, int index, const PictureArtwork& artwork) {
    // The bitmap is sized in device pixels, which is the list's size scaled for the screen's DPI.
    PixelBitmap picture(scaleForDpi(list.Width()), scaleForDpi(list.Height()));
    const UniqueDc dc(CreateCompatibleDC(nullptr));
    {
        const Selection selected(dc.get(), picture.bitmap.get());
        const RECT area{0, 0, picture.width, picture.height};
        // The face colour goes down first, so any pixels the artwork leaves uncovered match the
        // button.
        FillRect(dc.get(), &area, GetSysColorBrush(COLOR_BTNFACE));
        artwork(dc.get(), list, index, area);
    }
    return std::move(picture.bitmap);
}

}  // namespace

ButtonPeer::ButtonPeer(TButton& button) : ControlPeer(button), button_(button) {
    createCommonControl(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
    changed(Property::Caption);
    changed(Property::Default);
}

ButtonPeer::ButtonPeer(TSpeedButton& button, PictureArtwork artwork)
    : ControlPeer(button), button_(button), artwork_(std::move(artwork)) {
    // Unlike a push button, a speed button gets no WS_TABSTOP, so Tab skips it.
    createCommonControl(L"BUTTON", BS_PUSHBUTTON | (button.Flat() ? BS_FLAT : 0));
    changed(Property::Caption);
    changed(Property::Picture);
}

void ButtonPeer::apply(Property property) {
    if (const auto* button = dynamic_cast<TButton*>(&button_);
        button && property == Property::Default) {
        SendMessageW(handle(), BM_SETSTYLE, button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
        // Giving the default button the IDOK identifier lets the dialog manager find it as the
        // button Enter presses; any other button gets 0.
        SetWindowLongPtrW(handle(), GWLP_ID, button->Default() ? kDefaultButtonId : 0);
        return;
    }
    auto* speedButton = dynamic_cast<TSpeedButton*>(&button_);
    if (property == Property::Picture && speedButton) {
        showGlyph(*speedButton);
        return;
    }
    if (property == Property::Appearance && speedButton) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
        const DWORD flat = speedButton->Flat() ? BS_FLAT : 0;
        SetWindowLongPtrW(handle(), GWL_STYLE, (style & ~static_cast<DWORD>(BS_FLAT)) | flat);
    }
    // Appearance also reaches ControlPeer::apply once the flat bit is set, because that branch has
    // no return.
    ControlPeer::apply(property);
}

void ButtonPeer::showGlyph(const TSpeedButton& button) {
    const TImageList* list = button.GlyphList();
    UniqueBitmap glyph;
    // With no list, an index the list lacks, or no artwork, glyph stays null, which clears both
    // the picture and BS_BITMAP.
    if (list && list->Contains(button.GlyphIndex()) && artwork_)
        glyph = drawGlyph(*list, button.GlyphIndex(), artwork_);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
    SetWindowLongPtrW(handle(), GWL_STYLE,
                      (style & ~static_cast<DWORD>(BS_BITMAP)) | (glyph ? BS_BITMAP : 0));
    // The button shows this bitmap without owning it, so glyph_ keeps it alive.
    SendMessageW(handle(), BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(glyph.get()));
    // The button lets go of the old picture only now.
    glyph_ = std::move(glyph);
    InvalidateRect(handle(), nullptr, TRUE);
}

void ButtonPeer::command(WORD code) {
    // Clicks that arrive while a property is applied are ignored, so userClick runs only for other
    // clicks.
    if (code == BN_CLICKED && !applying()) button_.userClick();
}

CheckBoxPeer::CheckBoxPeer(TCheckBox& box) : ControlPeer(box), box_(box) {
    // BS_3STATE does not toggle on a click, so the box shows only the states the layer sets.
    createCommonControl(L"BUTTON", WS_TABSTOP | BS_3STATE);
    changed(Property::Caption);
    changed(Property::State);
}

void CheckBoxPeer::apply(Property property) {
    if (property == Property::State) {
        showState();
        return;
    }
    ControlPeer::apply(property);
}

void CheckBoxPeer::showState() {
    WPARAM check = BST_UNCHECKED;
    if (box_.State() == TCheckBoxState::Checked) check = BST_CHECKED;
    if (box_.State() == TCheckBoxState::Grayed) check = BST_INDETERMINATE;
    SendMessageW(handle(), BM_SETCHECK, check, 0);
}

void CheckBoxPeer::command(WORD code) {
    if (code != BN_CLICKED || applying()) return;
    box_.userClick();
    // The layer does not echo the user's own change back.
    showState();
}

}  // namespace ui::win32
