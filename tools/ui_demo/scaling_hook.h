// A hidden window through which a test moves the demo to a monitor of other scaling: the
// system's WM_DPICHANGED carries a pointer to the suggested rectangle, which only a window of
// the same process can give the form.
#pragma once

#include <windows.h>

#include "ui/win32/handles.h"

// Sent to the hook's window (class "UiDemoScaling") with the new DPI as wParam: the form gets
// WM_DPICHANGED with its present rectangle scaled from the layout DPI to the new one.
inline constexpr UINT kSimulateDpiChange = WM_APP + 7;

class ScalingHook {
public:
    explicit ScalingHook(HWND form);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND form_;
    ui::win32::UniqueWindow window_;
};
