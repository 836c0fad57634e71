#include "ui/win32/label_peer.h"

#include <string>

#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"

namespace ui::win32 {
namespace {

DWORD alignmentStyle(const TLabel& label) {
    switch (label.Alignment()) {
        case TAlignment::Center:
            return SS_CENTER;
        case TAlignment::RightJustify:
            return SS_RIGHT;
        case TAlignment::LeftJustify:
            break;
    }
    return label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

constexpr DWORD kAlignmentStyles = SS_TYPEMASK;

}  // namespace

LabelPeer::LabelPeer(TLabel& label) : ControlPeer(label), label_(label) {
    // SS_NOTIFY: without it the control lets the pointer through to its parent.
    createCommonControl(L"STATIC", SS_NOTIFY | SS_NOPREFIX | alignmentStyle(label));
    changed(Property::Caption);
}

void LabelPeer::apply(Property property) {
    if (property == Property::Appearance) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
        SetWindowLongPtrW(handle(), GWL_STYLE,
                          (style & ~kAlignmentStyles) | alignmentStyle(label_));
        const TColor color = label_.Color();
        brush_.reset(color == clDefault ? nullptr : CreateSolidBrush(static_cast<COLORREF>(color)));
    }
    ControlPeer::apply(property);
    if (property == Property::Appearance || property == Property::Caption ||
        property == Property::Bounds)
        fitToText();
}

void LabelPeer::fitToText() const {
    if (!label_.AutoSize() || label_.WordWrap()) return;
    const std::wstring text = common::win32::wideFromUtf8(label_.Caption());
    RECT needed{0, 0, 0, 0};
    {
        const WindowDc dc(handle());
        const Selection selected(dc.get(), font());
        DrawTextW(dc.get(), text.c_str(), static_cast<int>(text.size()), &needed,
                  DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    }
    const RECT design = scaledRect(label_.Left(), label_.Top(), label_.Width(), label_.Height());
    int left = design.left;
    if (label_.Alignment() == TAlignment::RightJustify) left = design.right - needed.right;
    if (label_.Alignment() == TAlignment::Center)
        left = (design.left + design.right - needed.right) / 2;
    SetWindowPos(handle(), nullptr, left, design.top, needed.right, needed.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

HBRUSH LabelPeer::colors(HDC dc) {
    const HBRUSH parent = parentColors(dc);
    return brush_ ? brush_.get() : parent;
}

void LabelPeer::command(WORD code) {
    if (code == STN_CLICKED && !applying()) label_.userClick();
}

}  // namespace ui::win32
