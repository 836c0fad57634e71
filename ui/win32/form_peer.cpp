#include "ui/win32/form_peer.h"

#include <stdexcept>

#include "common/win32/wide_text.h"
#include "ui/buttons.h"
#include "ui/menus.h"
#include "ui/win32/button_peers.h"
#include "ui/win32/dpi.h"
#include "ui/win32/menu_peer.h"
#include "ui/win32/shortcut_text.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {
namespace {

constexpr UINT kReportBounds = WM_APP + 1;
constexpr DWORD kKeptStyle = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED;

DWORD styleOf(TFormBorderStyle border) {
    switch (border) {
        case TFormBorderStyle::Sizeable:
            return WS_OVERLAPPEDWINDOW;
        case TFormBorderStyle::Dialog:
            return WS_POPUP | WS_CAPTION | WS_SYSMENU;
        case TFormBorderStyle::ToolWindow:
            // A fixed frame, like a dialog's: the tool window is laid out for one size.
            return WS_POPUP | WS_CAPTION | WS_SYSMENU;
        case TFormBorderStyle::None:
            break;
    }
    return WS_POPUP;
}

DWORD exStyleOf(const TForm& form) {
    DWORD exStyle = 0;
    if (form.BorderStyle() == TFormBorderStyle::Dialog) exStyle |= WS_EX_DLGMODALFRAME;
    if (form.BorderStyle() == TFormBorderStyle::ToolWindow) exStyle |= WS_EX_TOOLWINDOW;
    if (form.AlphaBlend()) exStyle |= WS_EX_LAYERED;
    return exStyle;
}

// The window's outer size for the form's client size in design units, at the layout DPI.
SIZE outerSize(const TForm& form, DWORD style, DWORD exStyle) {
    RECT bounds{0, 0, scaleForDpi(form.ClientWidth()), scaleForDpi(form.ClientHeight())};
    AdjustWindowRectEx(&bounds, style, form.Menu() != nullptr, exStyle);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

MenuPeer* menuPeerOf(const TForm& form) {
    return form.Menu() ? dynamic_cast<MenuPeer*>(form.Menu()->peer()) : nullptr;
}

}  // namespace

FormPeer::FormPeer(TForm& form) : ContainerPeer(form), form_(form) {
    const DWORD style = styleOf(form.BorderStyle()) | WS_CLIPCHILDREN;
    const DWORD exStyle = exStyleOf(form);
    const auto [width, height] = outerSize(form, style, exStyle);
    const HWND window = CreateWindowExW(exStyle, windowClass(L"ZorbitForm", procedure, CS_DBLCLKS),
                                        common::win32::wideFromUtf8(form.Caption()).c_str(), style,
                                        (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                                        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height,
                                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) throw std::runtime_error("The form's window could not be created");
    adopt(window);
    tooltips_.emplace(window);
    changed(Property::Window);
    reportBounds();
}

FormPeer::~FormPeer() {
    // The menu belongs to its own peer, not to the window that is about to go.
    SetMenu(handle(), nullptr);
}

bool FormPeer::isMainForm() const { return form_.application().MainForm() == &form_; }

void FormPeer::apply(Property property) {
    switch (property) {
        case Property::Bounds: {
            const RECT r = scaledRect(form_.Left(), form_.Top(), form_.Width(), form_.Height());
            MoveWindow(handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            break;
        }
        case Property::Visible:
            ShowWindow(handle(), form_.Visible() ? SW_SHOWNORMAL : SW_HIDE);
            if (form_.Visible()) UpdateWindow(handle());
            break;
        case Property::Window:
            applyWindow();
            break;
        case Property::Scale: {
            // Its client area as designed, at its place; the controls follow as owned.
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_STYLE));
            const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(handle(), GWL_EXSTYLE));
            const SIZE size = outerSize(form_, style, exStyle);
            SetWindowPos(handle(), nullptr, 0, 0, size.cx, size.cy,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ContainerPeer::apply(Property::Appearance);
            break;
        }
        default:
            ContainerPeer::apply(property);
            break;
    }
}

void FormPeer::applyWindow() {
    const HWND window = handle();
    const auto kept = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)) & kKeptStyle;
    SetWindowLongPtrW(window, GWL_STYLE, kept | styleOf(form_.BorderStyle()) | WS_CLIPCHILDREN);
    SetWindowLongPtrW(window, GWL_EXSTYLE, exStyleOf(form_));
    if (form_.AlphaBlend())
        SetLayeredWindowAttributes(window, 0, form_.AlphaBlendValue(), LWA_ALPHA);
    if (MenuPeer* menu = menuPeerOf(form_)) {
        menu->showIn(window);
    } else {
        SetMenu(window, nullptr);
    }
    const HWND order = form_.FormStyle() == TFormStyle::StayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST;
    SetWindowPos(window, order, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormPeer::reportBounds() {
    if (applying()) {
        PostMessageW(handle(), kReportBounds, 0, 0);
        return;
    }
    if (IsIconic(handle())) return;
    RECT outer;
    RECT client;
    GetWindowRect(handle(), &outer);
    GetClientRect(handle(), &client);
    form_.userResize(designFromPixels(outer.left), designFromPixels(outer.top),
                     designFromPixels(outer.right - outer.left),
                     designFromPixels(outer.bottom - outer.top), designFromPixels(client.right),
                     designFromPixels(client.bottom));
}

void FormPeer::sized(WPARAM kind) {
    TApplication& application = form_.application();
    if (kind == SIZE_MINIMIZED) {
        if (isMainForm()) application.userMinimize();
        return;
    }
    if (isMainForm() && application.Minimized()) application.userRestore();
    reportBounds();
}

std::optional<LRESULT> FormPeer::message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            form_.Close();
            return 0;
        case WM_SIZE:
            sized(wParam);
            return 0;
        case WM_MOVE:
        case kReportBounds:
            reportBounds();
            return 0;
        // The system's news reaches every top-level window; the main form passes it on.
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam && isMainForm()) form_.application().systemEndSession();
            return 0;
        case WM_DPICHANGED:
            if (isMainForm()) rescale(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_POWERBROADCAST:
            if (wParam == PBT_APMRESUMEAUTOMATIC && isMainForm())
                form_.application().systemResume();
            return TRUE;
        case DM_GETDEFID:
            return defaultButtonId();
        case WM_NEXTDLGCTL:
            // Only the form of a window given: what the dialog manager sends for an arrow key.
            if (lParam == 0) return std::nullopt;
            moveFocusWithinGroup(reinterpret_cast<HWND>(wParam));
            return 0;
        default:
            return ContainerPeer::message(message, wParam, lParam);
    }
}

// Moved to a monitor of other scaling, every window of the program is laid out again for
// it; the main window takes the place the system suggests there.
void FormPeer::rescale(int dpi, const RECT& suggested) {
    setLayoutDpi(dpi);
    form_.application().rescale();
    SetWindowPos(handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    reportBounds();
}

void FormPeer::painted() { form_.platformPaint(); }

void FormPeer::menuCommand(WORD id) {
    if (MenuPeer* menu = menuPeerOf(form_)) menu->activate(id);
}

LRESULT FormPeer::defaultButtonId() const {
    for (const TComponent* component : form_.Components()) {
        const auto* button = dynamic_cast<const TButton*>(component);
        if (button && button->Default() && button->Visible())
            return MAKELRESULT(kDefaultButtonId, DC_HASDEFID);
    }
    return 0;
}

void FormPeer::moveFocusWithinGroup(HWND target) const {
    // The dialog manager offers the next window of the group, labels included: the focus goes
    // on in the same direction to the first one that takes the keyboard.
    const HWND from = GetFocus();
    const bool backwards = from && GetNextDlgGroupItem(handle(), from, FALSE) != target;
    HWND candidate = target;
    do {
        if (GetWindowLongPtrW(candidate, GWL_STYLE) & WS_TABSTOP) {
            if (SendMessageW(candidate, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessageW(candidate, EM_SETSEL, 0, -1);
            SetFocus(candidate);
            return;
        }
        const HWND next = GetNextDlgGroupItem(handle(), candidate, backwards);
        if (next == candidate) return;
        candidate = next;
    } while (candidate != target && candidate != from);
}

HWND FormPeer::formWindowOf(HWND window) {
    const HWND root = GetAncestor(window, GA_ROOT);
    return dynamic_cast<FormPeer*>(of(root)) ? root : nullptr;
}

bool FormPeer::deliverShortCut(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    const auto* peer = dynamic_cast<FormPeer*>(of(formWindowOf(message.hwnd)));
    if (!peer) return false;
    const auto key = static_cast<TKey>(message.wParam);
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
    return peer->form_.userShortCut(pressedShortCut(key));
}

}  // namespace ui::win32
