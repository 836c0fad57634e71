/*
 * Drives the system's up-down control from a TUpDown: the constructor creates it and pushes the
 * range before the position, apply sends whichever of them changed, and each arrow press comes
 * back through notify as a user click.
 */
#include "ui/win32/up_down_peer.h"

#include <commctrl.h>

namespace ui::win32 {

UpDownPeer::UpDownPeer(TUpDown& upDown) : ControlPeer(upDown), upDown_(upDown) {
    createCommonControl(UPDOWN_CLASSW, UDS_ARROWKEYS);
    changed(Property::Range);
    changed(Property::Position);
}

void UpDownPeer::apply(Property property) {
    switch (property) {
        case Property::Range:
            SendMessageW(handle(), UDM_SETRANGE32, static_cast<WPARAM>(upDown_.Min()),
                         upDown_.Max());
            break;
        case Property::Position:
            SendMessageW(handle(), UDM_SETPOS32, 0, upDown_.Position());
            break;
        default:
            ControlPeer::apply(property);
            break;
    }
}

std::optional<LRESULT> UpDownPeer::notify(const NMHDR& header) {
    if (header.code != UDN_DELTAPOS) return std::nullopt;
    // No click is reported while applying() is true; a zero delta reports neither direction.
    if (!applying()) {
        const auto& change = reinterpret_cast<const NMUPDOWN&>(header);
        if (change.iDelta > 0) upDown_.userClickUp();
        if (change.iDelta < 0) upDown_.userClickDown();
    }
    return TRUE;
}

}  // namespace ui::win32
