#include "ui/win32/message_loop.h"

#include <windows.h>

#include "ui/win32/form_peer.h"

namespace ui::win32 {
namespace {

void dispatch(const MSG& message) {
    if (FormPeer::deliverShortCut(message)) return;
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
