// The thermometer beside the readings: a glass tube and bulb, a scale, and red mercury that
// stands higher for every warmer picture of the list.
#pragma once

#include <windows.h>

#include "ui/image_list.h"

namespace monitor::win32 {

// Draws picture `index` of `list` (0 coldest) as large as fits `area` and centred in it,
// leaving the rest of the area as it was. A PictureArtwork.
void drawThermometer(HDC dc, const ui::TImageList& list, int index, RECT area);

}  // namespace monitor::win32
