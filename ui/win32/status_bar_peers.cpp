#include "ui/win32/status_bar_peers.h"

#include <commctrl.h>

#include <vector>

#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"

namespace ui::win32 {

StatusBarPeer::StatusBarPeer(TStatusBar& bar) : ControlPeer(bar), bar_(bar) {
    createCommonControl(STATUSCLASSNAMEW, CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER);
    changed(Property::Panels);
}

void StatusBarPeer::apply(Property property) {
    if (property == Property::Panels) {
        showPanels();
        return;
    }
    ControlPeer::apply(property);
}

void StatusBarPeer::showPanels() {
    const auto& panels = bar_.Panels();
    std::vector<int> rightEdges;
    int right = 0;
    for (const TStatusPanel& panel : panels) {
        right += panel.width;
        rightEdges.push_back(scaleForDpi(right));
    }
    if (!rightEdges.empty()) rightEdges.back() = -1;
    SendMessageW(handle(), SB_SETPARTS, rightEdges.size(),
                 reinterpret_cast<LPARAM>(rightEdges.data()));
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const std::wstring text = common::win32::wideFromUtf8(panels[i].text);
        const WPARAM look = panels[i].bevel == TBevelCut::None     ? SBT_NOBORDERS
                            : panels[i].bevel == TBevelCut::Raised ? SBT_POPOUT
                                                                   : 0;
        SendMessageW(handle(), SB_SETTEXTW, i | look, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

ProgressBarPeer::ProgressBarPeer(TProgressBar& bar) : ControlPeer(bar), bar_(bar) {
    createCommonControl(PROGRESS_CLASSW, 0);
    changed(Property::Range);
    changed(Property::Position);
}

void ProgressBarPeer::apply(Property property) {
    switch (property) {
        case Property::Range:
            SendMessageW(handle(), PBM_SETRANGE32, static_cast<WPARAM>(bar_.Min()), bar_.Max());
            break;
        case Property::Position:
            SendMessageW(handle(), PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
            break;
        default:
            ControlPeer::apply(property);
            break;
    }
}

}  // namespace ui::win32
