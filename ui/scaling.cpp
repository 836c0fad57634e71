#include "ui/scaling.h"

#include <cstdint>

namespace ui {
namespace {

// What the system's MulDiv gives: the product over the divisor, rounded half away from zero.
int mulDiv(int value, int numerator, int denominator) {
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

int scaledLength(int designUnits, int dpi) { return mulDiv(designUnits, dpi, kDesignDpi); }

int designLength(int pixels, int dpi) { return mulDiv(pixels, kDesignDpi, dpi); }

PixelBounds scaledBounds(int left, int top, int width, int height, int dpi) {
    const int x = scaledLength(left, dpi);
    const int y = scaledLength(top, dpi);
    return {x, y, x + scaledLength(width, dpi), y + scaledLength(height, dpi)};
}

}  // namespace ui
