// The layer's timers as system timers of a message-only window, so that modal loops (message
// boxes, menus) dispatch their ticks too.
#pragma once

#include <windows.h>

#include <set>

#include "ui/timer.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

class SystemTimers {
public:
    SystemTimers();
    SystemTimers(const SystemTimers&) = delete;
    SystemTimers& operator=(const SystemTimers&) = delete;

    void changed(TTimer& timer);
    void destroyed(TTimer& timer);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void tick(UINT_PTR id);

    UniqueWindow window_;
    // A tick already queued for a timer that has gone since must find nothing.
    std::set<TTimer*> running_;
};

}  // namespace ui::win32
