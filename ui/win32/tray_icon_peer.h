// The tray icon through the shell's notification area: its picture and hint, its pop-up
// menu on the right button, its double click; it comes back when the shell restarts.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "ui/tray_icon.h"
#include "ui/win32/handles.h"
#include "ui/win32/icon_artwork.h"

namespace ui::win32 {

class TrayIconPeer final : public Peer {
public:
    TrayIconPeer(TTrayIcon& tray, IconArtwork artwork);
    ~TrayIconPeer() override;
    TrayIconPeer(const TrayIconPeer&) = delete;
    TrayIconPeer& operator=(const TrayIconPeer&) = delete;

    void changed(Property property) override;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void shellStarted();
    void notified(UINT mouseMessage);
    void showPopupMenu();
    // The shell's record of the icon as the tray icon now stands.
    NOTIFYICONDATAW describe();

    TTrayIcon& tray_;
    IconArtwork artwork_;
    UniqueWindow window_;  // receives the icon's mouse messages; owns the pop-up menu
    UniqueIcon icon_;
    bool shown_ = false;
};

}  // namespace ui::win32
