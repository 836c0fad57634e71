#include "ui/win32/message_loop.h"

#include <windows.h>

#include "ui/win32/form_peer.h"

namespace ui::win32 {
namespace {

bool isKey(const MSG& message) {
    return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

void dispatch(MSG& message) {
    if (FormPeer::deliverShortCut(message)) return;
    // Tab, the arrows and Enter move between the form's controls and press its default button
    // as in a dialog; the dialog manager hands every other key on to the control itself.
    if (isKey(message)) {
        if (const HWND form = FormPeer::formWindowOf(message.hwnd);
            form && IsDialogMessageW(form, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace

int runMessageLoop() {
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) dispatch(message);
    return static_cast<int>(message.wParam);
}

void runMessageLoopUntil(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        dispatch(message);
    }
}

}  // namespace ui::win32
