// The application on screen: its title in the boxes, the main form minimised and restored,
// the taskbar button hidden while it lives in the tray, the end of the message loop.
#pragma once

#include <windows.h>

#include "ui/application.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {

class ApplicationPeer final : public Peer {
public:
    ApplicationPeer(TApplication& application, Win32Backend& backend);

    void changed(Property property) override;

private:
    // The main form's window, or null before it has its peer.
    HWND mainWindow() const;
    void showTaskbarButton();

    TApplication& application_;
    Win32Backend& backend_;
};

}  // namespace ui::win32
