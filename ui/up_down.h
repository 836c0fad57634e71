// Arrows that step a number within limits and write it into their associated edit.
#pragma once

#include "ui/control.h"

namespace ui {

class TEdit;

class TUpDown : public TControl {
public:
    using TControl::TControl;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    // Kept within the limits; written into the associated edit as a decimal number.
    int Position() const { return position_; }
    void SetPosition(int position);
    TEdit* Associate() const { return associate_; }
    void SetAssociate(TEdit* edit);

    // The user pressed an arrow: one step from the number the edit shows (the user may have
    // typed there), or from the position when the edit holds no whole number.
    void userClickUp() { userStep(1); }
    void userClickDown() { userStep(-1); }

private:
    void userStep(int step);
    void writeToAssociate();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    TEdit* associate_ = nullptr;
};

}  // namespace ui
