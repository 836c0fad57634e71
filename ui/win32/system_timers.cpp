#include "ui/win32/system_timers.h"

#include <stdexcept>

#include "ui/win32/guarded.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {
namespace {

UINT_PTR idOf(TTimer& timer) { return reinterpret_cast<UINT_PTR>(&timer); }

}  // namespace

SystemTimers::SystemTimers() {
    window_.reset(CreateWindowExW(0, windowClass(L"ZorbitTimers", procedure), L"", 0, 0, 0, 0, 0,
                                  HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr));
    if (!window_) throw std::runtime_error("The timers' window could not be created");
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

void SystemTimers::changed(TTimer& timer) {
    destroyed(timer);
    if (!timer.Enabled() || timer.Interval() == 0) return;
    // SetTimer counts the interval afresh, which is what a real change asks for.
    if (SetTimer(window_.get(), idOf(timer), timer.Interval(), nullptr)) running_.insert(&timer);
}

void SystemTimers::destroyed(TTimer& timer) {
    if (running_.erase(&timer)) KillTimer(window_.get(), idOf(timer));
}

void SystemTimers::tick(UINT_PTR id) {
    auto* timer = reinterpret_cast<TTimer*>(id);
    if (running_.contains(timer)) timer->platformTick();
}

LRESULT CALLBACK SystemTimers::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded(0, [&] {
        auto* self = reinterpret_cast<SystemTimers*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_TIMER) {
            self->tick(wParam);
            return LRESULT{0};
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace ui::win32
