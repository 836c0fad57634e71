#include "ui/win32/button_peers.h"

namespace ui::win32 {

ButtonPeer::ButtonPeer(TButton& button) : ControlPeer(button), button_(button) {
    createCommonControl(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
    changed(Property::Caption);
    changed(Property::Default);
}

ButtonPeer::ButtonPeer(TSpeedButton& button) : ControlPeer(button), button_(button) {
    createCommonControl(L"BUTTON", BS_PUSHBUTTON | (button.Flat() ? BS_FLAT : 0));
    changed(Property::Caption);
}

void ButtonPeer::apply(Property property) {
    if (const auto* button = dynamic_cast<TButton*>(&button_);
        button && property == Property::Default) {
        SendMessageW(handle(), BM_SETSTYLE, button->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                     TRUE);
        SetWindowLongPtrW(handle(), GWLP_ID, button->Default() ? kDefaultButtonId : 0);
        return;
    }
    auto* speedButton = dynamic_cast<TSpeedButton*>(&button_);
    if (property == Property::Appearance && speedButton) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
        const DWORD flat = speedButton->Flat() ? BS_FLAT : 0;
        SetWindowLongPtrW(handle(), GWL_STYLE, (style & ~static_cast<DWORD>(BS_FLAT)) | flat);
    }
    ControlPeer::apply(property);
}

void ButtonPeer::command(WORD code) {
    if (code == BN_CLICKED && !applying()) button_.userClick();
}

CheckBoxPeer::CheckBoxPeer(TCheckBox& box) : ControlPeer(box), box_(box) {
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
