#include "ui/win32/tray_icon_peer.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/win32/wide_text.h"
#include "ui/menus.h"
#include "ui/win32/guarded.h"
#include "ui/win32/menu_peer.h"
#include "ui/win32/window_class.h"

namespace ui::win32 {
namespace {

constexpr UINT kTrayMessage = WM_APP + 2;
constexpr UINT kIconId = 1;

// Cuts the hint to what the record holds with its terminating zero, never inside a
// surrogate pair.
template <std::size_t Size>
void copyTip(const std::wstring& hint, wchar_t (&tip)[Size]) {
    std::size_t length = std::min(hint.size(), Size - 1);
    if (length < hint.size() && length > 0 && IS_HIGH_SURROGATE(hint[length - 1])) --length;
    std::copy_n(hint.c_str(), length, tip);
    tip[length] = L'\0';
}

// The same number in every process: the shell announces itself with it when it (re)starts.
UINT taskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

}  // namespace

TrayIconPeer::TrayIconPeer(TTrayIcon& tray, IconArtwork artwork)
    : tray_(tray), artwork_(std::move(artwork)) {
    // A hidden window, not a message-only one: the pop-up menu needs a foreground owner.
    window_.reset(CreateWindowExW(WS_EX_TOOLWINDOW, windowClass(L"ZorbitTray", procedure), L"",
                                  WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr),
                                  nullptr));
    if (!window_) throw std::runtime_error("The tray icon's window could not be created");
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    changed(Property::Visible);
}

TrayIconPeer::~TrayIconPeer() {
    if (!shown_) return;
    NOTIFYICONDATAW data = describe();
    Shell_NotifyIconW(NIM_DELETE, &data);
}

NOTIFYICONDATAW TrayIconPeer::describe() {
    const TImageList* icons = tray_.Icons();
    icon_ = icons && icons->Contains(tray_.IconIndex()) && artwork_
                ? artwork_(*icons, tray_.IconIndex(), tray_.Greyed())
                : blankIcon();
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window_.get();
    data.uID = kIconId;
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kTrayMessage;
    data.hIcon = icon_.get();
    copyTip(common::win32::wideFromUtf8(tray_.Hint()), data.szTip);
    return data;
}

void TrayIconPeer::changed(Property) {
    const bool visible = tray_.Visible();
    if (!visible && !shown_) return;
    NOTIFYICONDATAW data = describe();
    if (visible == shown_) {
        Shell_NotifyIconW(NIM_MODIFY, &data);
    } else {
        shown_ = Shell_NotifyIconW(visible ? NIM_ADD : NIM_DELETE, &data) ? visible : shown_;
    }
}

// A restarted shell has forgotten the icon, and one that came up after us never had it. A
// needless announcement finds the icon in place: the add fails and nothing changes.
void TrayIconPeer::shellStarted() {
    if (!tray_.Visible()) return;
    NOTIFYICONDATAW data = describe();
    if (Shell_NotifyIconW(NIM_ADD, &data)) shown_ = true;
}

void TrayIconPeer::notified(UINT mouseMessage) {
    if (mouseMessage == WM_RBUTTONUP) showPopupMenu();
    if (mouseMessage == WM_LBUTTONDBLCLK) tray_.userDblClick();
}

void TrayIconPeer::showPopupMenu() {
    TPopupMenu* menu = tray_.PopupMenu();
    auto* peer = menu ? dynamic_cast<MenuPeer*>(menu->peer()) : nullptr;
    if (!peer) return;
    POINT at;
    GetCursorPos(&at);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window_.get());
    const BOOL chosen = TrackPopupMenu(peer->handle(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                                       0, window_.get(), nullptr);
    PostMessageW(window_.get(), WM_NULL, 0, 0);
    if (chosen) peer->activate(static_cast<UINT>(chosen));
}

LRESULT CALLBACK TrayIconPeer::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return guarded(0, [&]() -> LRESULT {
        auto* self = reinterpret_cast<TrayIconPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == kTrayMessage && wParam == kIconId) {
            self->notified(LOWORD(lParam));
            return 0;
        }
        if (self && message != 0 && message == taskbarCreatedMessage()) {
            self->shellStarted();
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    });
}

}  // namespace ui::win32
