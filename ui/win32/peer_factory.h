// Gives the application and each form, with everything on it, their Windows peers.
#pragma once

#include <vector>

#include "ui/application.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/win32/graphic_peer.h"
#include "ui/win32/icon_artwork.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {

struct PeerOptions {
    // Edits that other processes write into with WM_SETTEXT, their text in code page 1250.
    std::vector<const TEdit*> receivers;
    // The pictures of the image lists: tray icons, and the pictures of image controls and
    // speed buttons.
    IconArtwork icons = numberIcon;
    PictureArtwork pictures;
};

void attachPeer(TApplication& application, Win32Backend& backend);

// Call after the form's controls and menus exist; the form stays hidden until it is shown.
// Kinds that have no peer here stay headless.
void attachPeers(TForm& form, const PeerOptions& options = {});

}  // namespace ui::win32
