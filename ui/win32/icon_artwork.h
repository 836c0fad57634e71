// Icons the peers show: the program supplies the pictures of its image lists by index.
#pragma once

#include <functional>

#include "ui/image_list.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

// A greyed icon keeps its picture but leaves out its colour.
using IconArtwork = std::function<UniqueIcon(const TImageList& list, int index, bool greyed)>;

// The index as a number on a coloured (greyed: grey) square, at the system's small-icon
// size: artwork for programs that have none of their own.
UniqueIcon numberIcon(const TImageList& list, int index, bool greyed);

// A fully transparent small icon: what the tray shows for an index outside the list.
UniqueIcon blankIcon();

}  // namespace ui::win32
