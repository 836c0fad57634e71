// The wind pie as a child window shaped to its wedge: it lies over the labels that share its
// corner of the panel, hiding only what the wedge itself covers, and lets the pointer through.
#pragma once

#include "ui/display.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class PiePeer final : public ControlPeer {
public:
    explicit PiePeer(TPie& pie);

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void apply(Property property) override;
    // The wedge in client coordinates; traced as a path, it gives the window's shape.
    void drawWedge(HDC dc) const;
    void traceWedge(HDC dc) const;
    void reshape() const;
    void paint() const;

    TPie& pie_;
};

}  // namespace ui::win32
