/*
 * Setters of the buttons: each stores its value through update, which tells the peer only when the
 * value really differs.
 */
#include "ui/buttons.h"

namespace ui {

void TButton::SetDefault(bool isDefault) { update(default_, isDefault, Property::Default); }

void TSpeedButton::SetFlat(bool flat) { update(flat_, flat, Property::Appearance); }

void TSpeedButton::SetGlyph(const TImageList* list, int index) {
    update(glyph_, std::pair{list, index}, Property::Picture);
}

}  // namespace ui
