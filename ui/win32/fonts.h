// Fonts and colours of the layer as GDI sees them.
#pragma once

#include <windows.h>

#include "ui/types.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

// The system's message font, changed where the layer's font says otherwise.
UniqueFont createFont(const TFont& font);

// The colour itself, or the system colour given for clDefault.
COLORREF colorOr(TColor color, int systemColor);

}  // namespace ui::win32
