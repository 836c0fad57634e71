#include "ui/up_down.h"

#include <algorithm>
#include <string>

#include "common/whole_number.h"
#include "ui/edit.h"

namespace ui {

void TUpDown::SetRange(int min, int max) {
    if (min == min_ && max == max_) return;
    min_ = min;
    max_ = max;
    changed(Property::Range);
    SetPosition(position_);
}

void TUpDown::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position != position_) {
        position_ = position;
        changed(Property::Position);
    }
    writeToAssociate();
}

void TUpDown::SetAssociate(TEdit* edit) {
    associate_ = edit;
    writeToAssociate();
}

void TUpDown::writeToAssociate() {
    // The edit's own change rule decides whether its handler runs.
    if (associate_) associate_->SetText(std::to_string(position_));
}

void TUpDown::userStep(int step) {
    if (!takesUserInput()) return;
    const std::optional<int> shown =
        associate_ ? common::parseWholeNumber(associate_->Text()) : std::nullopt;
    SetPosition(std::clamp(shown.value_or(position_), min_, max_) + step);
}

}  // namespace ui
