// How a menu shows its item's key combination: "Ctrl+Alt+C", "F5".
#pragma once

#include <string>

#include "ui/types.h"

namespace ui::win32 {

std::wstring shortCutText(TShortCut shortCut);

// The combination of a key pressed now with the modifier keys held down.
TShortCut pressedShortCut(TKey key);

}  // namespace ui::win32
