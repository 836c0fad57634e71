/*
 * Setters tell the back-end only on a real change, and that is what restarts the count. The
 * destructor unregisters the timer.
 */
#include "ui/timer.h"

#include "ui/application.h"

namespace ui {

TTimer::~TTimer() { application().backend().timerDestroyed(*this); }

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    application().backend().timerChanged(*this);
}

void TTimer::SetInterval(unsigned milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    application().backend().timerChanged(*this);
}

void TTimer::platformTick() {
    // A tick that arrives while the timer is disabled or at interval 0 fires nothing.
    if (enabled_ && interval_ > 0) fire(OnTimer, this);
}

}  // namespace ui
