// Timers on a virtual clock: time moves only when a test advances it.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {
class TTimer;
}

namespace ui::headless {

class VirtualTimers {
public:
    void changed(TTimer& timer);
    void destroyed(TTimer& timer);

    // Fires every due tick in time order (timers due at the same moment in the order they
    // were armed). Handlers may switch timers, re-enter advance from a modal dialog, or
    // destroy nothing; time never runs backwards.
    void advance(std::uint64_t milliseconds);
    std::uint64_t now() const { return now_; }

private:
    struct Armed {
        TTimer* timer;
        std::uint64_t due;
        std::uint64_t order;
    };
    void arm(TTimer& timer, std::uint64_t from);

    std::vector<Armed> armed_;
    std::uint64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace ui::headless
