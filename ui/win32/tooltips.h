// The hints of a form's controls, shown by one tooltip window that the form owns.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

#include "ui/control.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

class Tooltips {
public:
    explicit Tooltips(HWND form);

    // A windowed control's hint; an empty hint removes its tip.
    void setForWindow(HWND control, const std::wstring& hint);
    // A windowless control's hint over its area of the container's window.
    void setForArea(HWND container, UINT_PTR id, const RECT& area, const std::wstring& hint);

    // The tooltips of the form the control is on; none before that form has its peer.
    static Tooltips* of(const TControl& control);

private:
    void set(TTTOOLINFOW& tool, const std::wstring& hint);

    UniqueWindow window_;
};

}  // namespace ui::win32
