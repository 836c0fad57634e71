/*
 * SetRange reapplies the current position so that it is clamped into the new limits, and
 * positionSet follows every SetPosition.
 */
#include "ui/range_control.h"

#include <algorithm>

namespace ui {

void TRangeControl::SetRange(int min, int max) {
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    changed(Property::Range);
    SetPosition(position_);
}

void TRangeControl::SetPosition(int position) {
    // The upper bound max(min, max) keeps clamp valid: a range of 10..5 pins every position to 10.
    position = std::clamp(position, min_, std::max(min_, max_));
    if (position != position_) {
        position_ = position;
        changed(Property::Position);
    }
    positionSet();
}

}  // namespace ui
