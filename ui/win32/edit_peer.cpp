#include "ui/win32/edit_peer.h"

#include <string>

#include "common/win32/wide_text.h"

namespace ui::win32 {

namespace {

// A mask of digits only: the control itself refuses every other key.
bool takesDigitsOnly(const TEdit& edit) {
    const auto* masked = dynamic_cast<const TMaskEdit*>(&edit);
    if (!masked) return false;
    const std::string mask = masked->Pattern();
    return !mask.empty() && mask.find_first_not_of('0') == std::string::npos;
}

}  // namespace

EditPeer::EditPeer(TEdit& edit) : ControlPeer(edit), edit_(edit) {
    createCommonControl(L"EDIT",
                        WS_TABSTOP | ES_AUTOHSCROLL | (takesDigitsOnly(edit) ? ES_NUMBER : 0),
                        WS_EX_CLIENTEDGE);
    changed(Property::Text);
    changed(Property::MaxLength);
}

void EditPeer::apply(Property property) {
    switch (property) {
        case Property::Text:
            SetWindowTextW(handle(), common::win32::wideFromUtf8(edit_.Text()).c_str());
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
    if (code == EN_KILLFOCUS && !applying()) {
        // An incomplete masked text keeps the focus, once the user has read why; only moving
        // to another control of the form counts as leaving, not switching to another window.
        const HWND next = GetFocus();
        const bool sameForm = next && GetAncestor(next, GA_ROOT) == GetAncestor(handle(), GA_ROOT);
        auto* masked = dynamic_cast<TMaskEdit*>(&edit_);
        if (masked && sameForm && !masked->userExit()) SetFocus(handle());
        return;
    }
    if (code != EN_CHANGE || applying()) return;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
    edit_.userSetText(common::win32::utf8FromWide(text));
}

}  // namespace ui::win32
