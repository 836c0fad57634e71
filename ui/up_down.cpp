/*
 * Writes each position set into the associated edit and steps each arrow press from the number the
 * edit shows.
 */
#include "ui/up_down.h"

#include <algorithm>
#include <string>

#include "common/whole_number.h"
#include "ui/edit.h"

namespace ui {

void TUpDown::SetAssociate(TEdit* edit) {
    associate_ = edit;
    writeToAssociate();
}

void TUpDown::writeToAssociate() {
    // The edit's own change rule decides whether its handler runs.
    if (associate_) associate_->SetText(std::to_string(Position()));
}

void TUpDown::userStep(int step) {
    if (!takesUserInput()) return;
    const std::optional<int> shown =
        associate_ ? common::parseWholeNumber(associate_->Text()) : std::nullopt;
    // With limits 0..10 and an edit showing 15, the clamp gives 10 and the up arrow passes 11 to
    // SetPosition.
    SetPosition(std::clamp(shown.value_or(Position()), Min(), std::max(Min(), Max())) + step);
}

}  // namespace ui
