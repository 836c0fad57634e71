// Up-down arrows as the system's control; the layer steps the position and writes the edit.
#pragma once

#include "ui/up_down.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class UpDownPeer final : public ControlPeer {
public:
    explicit UpDownPeer(TUpDown& upDown);

    // The arrow is the user's; the control's own step is refused, the layer's position wins.
    std::optional<LRESULT> notify(const NMHDR& header) override;

private:
    void apply(Property property) override;
    TUpDown& upDown_;
};

}  // namespace ui::win32
