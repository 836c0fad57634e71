#include "ui/win32/control_peer.h"

#include <commctrl.h>

#include <stdexcept>
#include <utility>

#include "common/scope_guard.h"
#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/fonts.h"
#include "ui/win32/guarded.h"
#include "ui/win32/mouse_input.h"
#include "ui/win32/tooltips.h"

namespace ui::win32 {
namespace {

constexpr wchar_t kPeerProperty[] = L"ui.win32.peer";
constexpr UINT_PTR kSubclassId = 1;

}  // namespace

ControlPeer::~ControlPeer() {
    if (!window_) return;
    if (subclassed_) RemoveWindowSubclass(window_.get(), subclassProcedure, kSubclassId);
    RemovePropW(window_.get(), kPeerProperty);
}

ControlPeer* ControlPeer::of(HWND window) {
    return window ? static_cast<ControlPeer*>(GetPropW(window, kPeerProperty)) : nullptr;
}

void ControlPeer::changed(Property property) {
    const bool before = std::exchange(applying_, true);
    const common::ScopeGuard restore([this, before] { applying_ = before; });
    apply(property);
}

void ControlPeer::createChild(const wchar_t* className, DWORD style, DWORD exStyle) {
    const HWND parent = parentPeer(control_).handle();
    style |= WS_CHILD | WS_CLIPSIBLINGS;
    if (control_.Visible()) style |= WS_VISIBLE;
    if (!control_.Enabled()) style |= WS_DISABLED;
    // The controls of one container make one group, within which the arrow keys move.
    if (!GetWindow(parent, GW_CHILD)) style |= WS_GROUP;
    const RECT r = scaledRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    // The system puts a window under the ones made before it: the Tab key follows the order
    // the controls were made in, and of two overlapping controls the one made first lies on top.
    const HWND window =
        CreateWindowExW(exStyle, className, L"", style, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) throw std::runtime_error("The control's window could not be created");
    adopt(window);
}

void ControlPeer::createCommonControl(const wchar_t* className, DWORD style, DWORD exStyle) {
    createChild(className, style, exStyle);
    subclassed_ = SetWindowSubclass(handle(), subclassProcedure, kSubclassId,
                                    reinterpret_cast<DWORD_PTR>(this)) != FALSE;
}

void ControlPeer::adopt(HWND window) {
    window_.reset(window);
    SetPropW(window, kPeerProperty, this);
    changed(Property::Appearance);
    if (!control_.Hint().empty()) changed(Property::Hint);
}

void ControlPeer::apply(Property property) {
    const HWND window = handle();
    switch (property) {
        case Property::Bounds: {
            const RECT r =
                scaledRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
            MoveWindow(window, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            break;
        }
        case Property::Visible:
            ShowWindow(window, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case Property::Enabled:
            EnableWindow(window, control_.Enabled());
            break;
        case Property::Caption:
            SetWindowTextW(window, common::win32::wideFromUtf8(control_.Caption()).c_str());
            break;
        case Property::Hint:
            if (Tooltips* tips = Tooltips::of(control_))
                tips->setForWindow(window, common::win32::wideFromUtf8(control_.Hint()));
            break;
        case Property::Appearance:
            font_ = createFont(control_.Font());
            SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
            InvalidateRect(window, nullptr, TRUE);
            break;
        case Property::Scale:
            // Whatever each kind sizes from the design: place, font, pictures, panels.
            for (const Property scaled :
                 {Property::Bounds, Property::Appearance, Property::Picture, Property::Panels})
                apply(scaled);
            break;
        default:
            break;
    }
}

HBRUSH ControlPeer::parentColors(HDC dc) const {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorOr(control_.Font().color, COLOR_BTNTEXT));
    return parentPeer(control_).background();
}

LRESULT CALLBACK ControlPeer::subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return guarded(0, [&] {
        if (auto handled = deliverMouse(reinterpret_cast<ControlPeer*>(self)->control(), message,
                                        wParam, lParam))
            return *handled;
        return DefSubclassProc(window, message, wParam, lParam);
    });
}

ControlPeer& parentPeer(const TControl& control) {
    auto* parent =
        control.Parent() ? dynamic_cast<ControlPeer*>(control.Parent()->peer()) : nullptr;
    if (!parent) throw std::logic_error("A control's parent needs its peer first");
    return *parent;
}

}  // namespace ui::win32
