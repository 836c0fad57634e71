// Push buttons: the standard one and the flat speed button of tool bars.
#pragma once

#include "ui/control.h"

namespace ui {

// Caption, Enabled, Font (bold) and OnClick come from TControl: a click of a disabled button
// is not delivered.
class TButton : public TControl {
public:
    using TControl::TControl;

    // Enter pressed anywhere in the form clicks the default button, unless the focused control
    // takes Enter itself (an open drop-down list).
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);

private:
    bool default_ = false;
};

class TSpeedButton : public TControl {
public:
    using TControl::TControl;

    bool Flat() const { return flat_; }
    void SetFlat(bool flat);

private:
    bool flat_ = false;
};

}  // namespace ui
