// The layout rule: a form is designed in 96-dpi pixels (design units), and shown on a screen
// of any DPI by scaling every length, at start as after the window moves to a monitor with
// other scaling.
#pragma once

namespace ui {

inline constexpr int kDesignDpi = 96;

// A length of design units in pixels at `dpi`, rounded to the nearest pixel, halves away
// from zero.
int scaledLength(int designUnits, int dpi);
// The design units of a length in pixels at `dpi`, rounded the same way.
int designLength(int pixels, int dpi);

// A control's place in its parent's pixels: its corner and its size, each scaled.
struct PixelBounds {
    int left, top, right, bottom;
    bool operator==(const PixelBounds&) const = default;
};
PixelBounds scaledBounds(int left, int top, int width, int height, int dpi);

}  // namespace ui
