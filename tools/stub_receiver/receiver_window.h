// The stand-in for the monitor's main window: a top-level window with one child that takes
// deliveries by WM_SETTEXT, records them and returns to its resting text.
#pragma once

#include <windows.h>

#include "delivery_log.h"
#include "options.h"
#include "ui/win32/handles.h"
#include "ui/win32/message_loop.h"

class ReceiverWindow {
public:
    ReceiverWindow(const StubOptions& options, DeliveryLog& log);

    HWND handle() const { return window_.get(); }

private:
    // The child's own state, reached through its window data.
    struct Slot {
        std::string restingText;
        DWORD busyMs;
        DeliveryLog& log;
    };

    static LRESULT CALLBACK frameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK slotProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    Slot slot_;
    ui::win32::UniqueWindow window_;
};
