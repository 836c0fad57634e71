// A check box with two or three states.
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

enum class TCheckBoxState { Unchecked, Checked, Grayed };

class TCheckBox : public TControl {
public:
    using TControl::TControl;

    // OnClick fires on every real change of the state, by the user or by code, and never
    // when the state stays as it was.
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState state);
    bool Checked() const { return state_ == TCheckBoxState::Checked; }
    void SetChecked(bool checked);
    // Lets the user's clicks pass through the grayed state; code may set it regardless.
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool allow) { allowGrayed_ = allow; }

    // Unchecked, checked, grayed (when allowed), unchecked again.
    void userClick() override;

private:
    void changeState(TCheckBoxState state, ChangeOrigin origin);

    TCheckBoxState state_ = TCheckBoxState::Unchecked;
    bool allowGrayed_ = false;
};

}  // namespace ui
