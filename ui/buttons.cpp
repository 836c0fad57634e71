#include "ui/buttons.h"

namespace ui {

void TButton::SetDefault(bool isDefault) { update(default_, isDefault, Property::Default); }

void TSpeedButton::SetFlat(bool flat) { update(flat_, flat, Property::Appearance); }

}  // namespace ui
