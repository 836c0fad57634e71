// The edit that other processes write into: an ANSI window of our own class, so that the
// bytes a sender sets with WM_SETTEXT arrive unchanged and stay readable from outside.
#pragma once

#include "ui/edit.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class ReceiverPeer final : public ControlPeer {
public:
    explicit ReceiverPeer(TEdit& edit);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void apply(Property property) override;
    // The text was stored; unless we set it ourselves, it is the user's, in code page 1250.
    void received(const char* bytes);
    void paint();

    TEdit& edit_;
};

}  // namespace ui::win32
