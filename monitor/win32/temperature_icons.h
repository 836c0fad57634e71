// The tray's artwork: the temperature in digits on a rounded square coloured from blue (cold)
// to red (warm), for the monitor's two lists of tray icons.
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/image_list.h"
#include "ui/win32/handles.h"
#include "ui/win32/icon_artwork.h"

namespace monitor::win32 {

// An icon of `size` by `size` pixels showing `text` (digits, perhaps after a minus sign) on
// the colour of `degrees` (greyed: on grey), its corners transparent.
ui::win32::UniqueIcon temperatureIcon(std::string_view text, int degrees, int size,
                                      bool greyed = false);

// The tray icons of the lists: `belowZero`'s icon k shows minus k degrees, any other list's
// k degrees; drawn at the system's small-icon size, greyed for stale readings.
ui::win32::IconArtwork temperatureIcons(const ui::TImageList& belowZero);

}  // namespace monitor::win32
