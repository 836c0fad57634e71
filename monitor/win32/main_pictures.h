// The main window's pictures: the thermometer beside the readings and the folder on the
// downloader's browse button, drawn by the program.
#pragma once

#include "monitor/Unit1.h"
#include "ui/win32/graphic_peer.h"

namespace monitor::win32 {

// A PictureArtwork for the window's picture lists.
ui::win32::PictureArtwork mainPictures(const TMain& main);

}  // namespace monitor::win32
