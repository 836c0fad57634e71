// A label as the system's STATIC control, transparent on its parent unless it has a colour.
#pragma once

#include "ui/display.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class LabelPeer final : public ControlPeer {
public:
    explicit LabelPeer(TLabel& label);

    void command(WORD code) override;
    HBRUSH colors(HDC dc) override;

private:
    void apply(Property property) override;
    // Auto-sized labels take the size of their text in their font, growing from their place
    // as the alignment says.
    void fitToText() const;
    TLabel& label_;
    UniqueBrush brush_;
};

}  // namespace ui::win32
