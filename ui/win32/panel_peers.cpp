#include "ui/win32/panel_peers.h"

#include <algorithm>

#include "common/win32/wide_text.h"
#include "ui/win32/fonts.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {
namespace {

const wchar_t* containerClass(WNDPROC procedure) {
    return windowClass(L"ZorbitPanel", procedure, CS_DBLCLKS);
}

UINT edgeOf(TBevelCut cut, UINT raised, UINT sunken) {
    switch (cut) {
        case TBevelCut::Raised:
            return raised;
        case TBevelCut::Lowered:
            return sunken;
        case TBevelCut::None:
            break;
    }
    return 0;
}

void drawText(HDC dc, const TControl& control, HFONT font, RECT area, UINT format) {
    const Selection selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorOr(control.Font().color, COLOR_BTNTEXT));
    const std::wstring text = common::win32::wideFromUtf8(control.Caption());
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format | DT_NOPREFIX);
}

}  // namespace

// Both take part in the form's Tab order with the controls they hold.
PanelPeer::PanelPeer(TPanel& panel) : ContainerPeer(panel), panel_(panel) {
    createChild(containerClass(procedure), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    changed(Property::Caption);
}

void PanelPeer::paintFrame(HDC dc, const RECT& client) {
    RECT r = client;
    if (UINT outer = edgeOf(panel_.BevelOuter(), BDR_RAISEDOUTER, BDR_SUNKENOUTER))
        DrawEdge(dc, &r, outer, BF_RECT | BF_ADJUST);
    if (UINT inner = edgeOf(panel_.BevelInner(), BDR_RAISEDINNER, BDR_SUNKENINNER))
        DrawEdge(dc, &r, inner, BF_RECT | BF_ADJUST);
    drawText(dc, panel_, font(), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

GroupBoxPeer::GroupBoxPeer(TGroupBox& box) : ContainerPeer(box) {
    createChild(containerClass(procedure), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
    changed(Property::Caption);
}

void GroupBoxPeer::paintFrame(HDC dc, const RECT& client) {
    TEXTMETRICW metrics{};
    {
        const Selection selected(dc, font());
        GetTextMetricsW(dc, &metrics);
    }
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    // The caption interrupts the frame's top line.
    RECT caption{client.left + 8, client.top, client.right - 8, client.top + metrics.tmHeight};
    const std::wstring text = common::win32::wideFromUtf8(control().Caption());
    SIZE extent{};
    {
        const Selection selected(dc, font());
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    }
    caption.right = std::min(caption.right, caption.left + extent.cx);
    FillRect(dc, &caption, background());
    drawText(dc, control(), font(), caption, DT_LEFT | DT_SINGLELINE);
}

}  // namespace ui::win32
