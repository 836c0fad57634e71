// The status bar with its panels, and the progress bar that may lie over it.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/display.h"
#include "ui/range_control.h"

namespace ui {

struct TStatusPanel {
    std::string text;
    int width = 50;
    TBevelCut bevel = TBevelCut::Lowered;
    bool operator==(const TStatusPanel&) const = default;
};

// Panels stand side by side from the left; the last one reaches to the right edge.
class TStatusBar : public TControl {
public:
    using TControl::TControl;

    const std::vector<TStatusPanel>& Panels() const { return panels_; }
    void AddPanel(TStatusPanel panel);
    // Panels are counted from 0.
    const std::string& PanelText(int index) const;
    void SetPanelText(int index, std::string text);

private:
    std::vector<TStatusPanel> panels_;
};

class TProgressBar : public TRangeControl {
public:
    using TRangeControl::TRangeControl;
};

}  // namespace ui
