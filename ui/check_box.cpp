/*
 * Every state change, whether code sets it or the user clicks, goes through changeState, which
 * ignores a change to the same state and tells the peer only about changes made by code. It then
 * raises OnClick, so the user's change runs inside the event boundary while code's change is a
 * plain call whose error reaches the caller.
 */
#include "ui/check_box.h"

#include <utility>

namespace ui {

void TCheckBox::SetState(TCheckBoxState state) { changeState(state, ChangeOrigin::Code); }

void TCheckBox::SetChecked(bool checked) {
    SetState(checked ? TCheckBoxState::Checked : TCheckBoxState::Unchecked);
}

void TCheckBox::userClick() {
    if (!takesUserInput()) return;
    switch (state_) {
        case TCheckBoxState::Unchecked:
            changeState(TCheckBoxState::Checked, ChangeOrigin::User);
            break;
        case TCheckBoxState::Checked:
            changeState(allowGrayed_ ? TCheckBoxState::Grayed : TCheckBoxState::Unchecked,
                        ChangeOrigin::User);
            break;
        case TCheckBoxState::Grayed:
            changeState(TCheckBoxState::Unchecked, ChangeOrigin::User);
            break;
    }
}

void TCheckBox::changeState(TCheckBoxState state, ChangeOrigin origin) {
    if (state == state_) return;
    state_ = state;
    if (origin == ChangeOrigin::Code) changed(Property::State);
    raise(origin, OnClick, this);
}

}  // namespace ui
