#include "ui/win32/tooltips.h"

#include "ui/win32/dpi.h"
#include "ui/win32/form_peer.h"

namespace ui::win32 {
namespace {

// Long hints wrap at this width instead of running across the screen.
constexpr int kTipWidth = 300;

}  // namespace

Tooltips::Tooltips(HWND form)
    : window_(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {
    if (window_) SendMessageW(window_.get(), TTM_SETMAXTIPWIDTH, 0, scaleForDpi(kTipWidth));
}

void Tooltips::setForWindow(HWND control, const std::wstring& hint) {
    TTTOOLINFOW tool{};
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(control);
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    set(tool, hint);
}

void Tooltips::setForArea(HWND container, UINT_PTR id, const RECT& area, const std::wstring& hint) {
    TTTOOLINFOW tool{};
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = container;
    tool.uId = id;
    tool.rect = area;
    set(tool, hint);
}

void Tooltips::set(TTTOOLINFOW& tool, const std::wstring& hint) {
    if (!window_) return;
    tool.cbSize = sizeof(tool);
    SendMessageW(window_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (hint.empty()) return;
    // The control copies the text.
    std::wstring text = hint;
    tool.lpszText = text.data();
    SendMessageW(window_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

Tooltips* Tooltips::of(const TControl& control) {
    const TControl* top = &control;
    while (top->Parent()) top = top->Parent();
    auto* form = dynamic_cast<FormPeer*>(top->peer());
    return form ? &form->tooltips() : nullptr;
}

}  // namespace ui::win32
