#include "ui/win32/edit_peer.h"

#include <string>

#include "ui/win32/wide_text.h"

namespace ui::win32 {

EditPeer::EditPeer(TEdit& edit) : ControlPeer(edit), edit_(edit) {
    createCommonControl(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    changed(Property::Text);
    changed(Property::MaxLength);
}

void EditPeer::apply(Property property) {
    switch (property) {
        case Property::Text:
            SetWindowTextW(handle(), wideFromUtf8(edit_.Text()).c_str());
            break;
        case Property::MaxLength:
            SendMessageW(handle(), EM_SETLIMITTEXT, static_cast<WPARAM>(edit_.MaxLength()), 0);
            break;
        default:
            ControlPeer::apply(property);
            break;
    }
}

void EditPeer::command(WORD code) {
    if (code != EN_CHANGE || applying()) return;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
    edit_.userSetText(utf8FromWide(text));
}

}  // namespace ui::win32
