#include "ui/headless/virtual_timers.h"

#include <algorithm>

#include "ui/timer.h"

namespace ui::headless {

void VirtualTimers::changed(TTimer& timer) {
    destroyed(timer);
    if (timer.Enabled() && timer.Interval() > 0) arm(timer, now_);
}

void VirtualTimers::destroyed(TTimer& timer) {
    std::erase_if(armed_, [&](const Armed& armed) { return armed.timer == &timer; });
}

void VirtualTimers::arm(TTimer& timer, std::uint64_t from) {
    armed_.push_back({&timer, from + timer.Interval(), nextOrder_++});
}

void VirtualTimers::advance(std::uint64_t milliseconds) {
    const std::uint64_t until = now_ + milliseconds;
    for (;;) {
        const auto next =
            std::min_element(armed_.begin(), armed_.end(), [](const Armed& a, const Armed& b) {
                return a.due != b.due ? a.due < b.due : a.order < b.order;
            });
        if (next == armed_.end() || next->due > until) break;
        // Re-armed before the handler runs, so that whatever the handler does to the timer
        // (switching it, changing the interval) has the last word.
        TTimer& timer = *next->timer;
        now_ = std::max(now_, next->due);
        armed_.erase(next);
        arm(timer, now_);
        timer.platformTick();
    }
    now_ = std::max(now_, until);
}

}  // namespace ui::headless
