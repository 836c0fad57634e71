// The status bar with its panels, and the progress bar, as the system's common controls.
#pragma once

#include "ui/status_bar.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

// Placed by the layer like any control, not by the system at the parent's bottom edge.
class StatusBarPeer final : public ControlPeer {
public:
    explicit StatusBarPeer(TStatusBar& bar);

private:
    void apply(Property property) override;
    void showPanels();
    TStatusBar& bar_;
};

class ProgressBarPeer final : public ControlPeer {
public:
    explicit ProgressBarPeer(TProgressBar& bar);

private:
    void apply(Property property) override;
    TProgressBar& bar_;
};

}  // namespace ui::win32
