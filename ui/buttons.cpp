#include "ui/buttons.h"

namespace ui {

void TSpeedButton::SetFlat(bool flat) { update(flat_, flat, Property::Appearance); }

}  // namespace ui
