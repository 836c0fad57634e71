// Windows that hold other controls (forms, panels, group boxes): they paint their background
// and the windowless controls on it, and pass each child's notifications back to its peer.
#pragma once

#include <windows.h>

#include <optional>

#include "ui/win32/control_peer.h"

namespace ui::win32 {

class ContainerPeer : public ControlPeer {
public:
    using ControlPeer::ControlPeer;

    HBRUSH background() const override;

protected:
    // The procedure of every container class; it hands messages to message().
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The message handled, or nothing for the default handling.
    virtual std::optional<LRESULT> message(UINT message, WPARAM wParam, LPARAM lParam);
    // Bevels and frames, drawn over the background and under the windowless controls.
    virtual void paintFrame(HDC /*dc*/, const RECT& /*client*/) {}
    // After the window has been painted: the form's paint event.
    virtual void painted() {}
    // A command from a menu (no child window sent it).
    virtual void menuCommand(WORD /*id*/) {}

    void apply(Property property) override;

private:
    void paint();
    // The visible windowless control under the point, the topmost first.
    TControl* graphicAt(POINT point) const;
    std::optional<LRESULT> pointer(UINT message, WPARAM wParam, LPARAM lParam);

    UniqueBrush brush_;
};

}  // namespace ui::win32
