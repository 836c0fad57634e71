// A bitmap whose pixels the program reads and writes directly, top row first.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/win32/handles.h"

namespace ui::win32 {

struct PixelBitmap {
    // 32 bits a pixel: blue, green, red, unused. Empty pixels when the system had no room.
    PixelBitmap(int width_, int height_);

    int width, height;
    UniqueBitmap bitmap;
    std::uint32_t* pixels = nullptr;
};

}  // namespace ui::win32
