#include "ui/check_box.h"

#include <utility>

namespace ui {

void TCheckBox::SetState(TCheckBoxState state) { changeState(state, true); }

void TCheckBox::SetChecked(bool checked) {
    SetState(checked ? TCheckBoxState::Checked : TCheckBoxState::Unchecked);
}

void TCheckBox::userClick() {
    if (!takesUserInput()) return;
    switch (state_) {
        case TCheckBoxState::Unchecked:
            changeState(TCheckBoxState::Checked, false);
            break;
        case TCheckBoxState::Checked:
            changeState(allowGrayed_ ? TCheckBoxState::Grayed : TCheckBoxState::Unchecked, false);
            break;
        case TCheckBoxState::Grayed:
            changeState(TCheckBoxState::Unchecked, false);
            break;
    }
}

void TCheckBox::changeState(TCheckBoxState state, bool byCode) {
    if (state == state_) return;
    state_ = state;
    if (byCode) changed(Property::State);
    raise(byCode, OnClick, this);
}

}  // namespace ui
