// Arrows that step a number within limits and write it into their associated edit.
#pragma once

#include "ui/range_control.h"

namespace ui {

class TEdit;

// The position is written into the associated edit as a decimal number.
class TUpDown : public TRangeControl {
public:
    using TRangeControl::TRangeControl;

    TEdit* Associate() const { return associate_; }
    void SetAssociate(TEdit* edit);

    // The user pressed an arrow: one step from the number the edit shows (the user may have
    // typed there), or from the position when the edit holds no whole number.
    void userClickUp() { userStep(1); }
    void userClickDown() { userStep(-1); }

protected:
    void positionSet() override { writeToAssociate(); }

private:
    void userStep(int step);
    void writeToAssociate();

    TEdit* associate_ = nullptr;
};

}  // namespace ui
