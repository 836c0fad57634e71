// The About box's pictures: the program's banner and the maker's mascot, drawn by the program.
#pragma once

#include <windows.h>

#include "monitor/Unit2.h"
#include "ui/win32/graphic_peer.h"

namespace monitor::win32 {

// A PictureArtwork for the box's two picture lists.
ui::win32::PictureArtwork aboutPictures(const TAboutBox& box);

}  // namespace monitor::win32
