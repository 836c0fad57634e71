// A timer that fires OnTimer every Interval milliseconds while enabled.
#pragma once

#include "ui/component.h"

namespace ui {

class TTimer : public TComponent {
public:
    using TComponent::TComponent;
    ~TTimer() override;

    // A real change of either restarts the count: the next tick is a full interval away.
    // An interval of 0 gives no ticks.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned milliseconds);

    TNotifyEvent OnTimer;

    // The back-end says the interval has passed.
    void platformTick();

private:
    bool enabled_ = false;
    unsigned interval_ = 1000;
};

}  // namespace ui
