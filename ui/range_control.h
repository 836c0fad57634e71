// A control that shows a whole number within limits: the progress bar and the up-down arrows.
#pragma once

#include "ui/control.h"

namespace ui {

class TRangeControl : public TControl {
public:
    using TControl::TControl;

    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetRange(int min, int max);
    // Kept within the range, as the platform's controls keep it.
    int Position() const { return position_; }
    void SetPosition(int position);

protected:
    // After every SetPosition, whether or not the number changed.
    virtual void positionSet() {}

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace ui
