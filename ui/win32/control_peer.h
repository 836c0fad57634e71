// The base of the peers that own a window: bounds, visibility, enabling, font, cursor and
// mouse input, and the notifications a container passes back to the control that sent them.
#pragma once

#include <windows.h>

#include <optional>

#include "common/win32/window_handle.h"
#include "ui/control.h"
#include "ui/peer.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

class ControlPeer : public Peer {
public:
    explicit ControlPeer(TControl& control) : control_(control) {}
    ~ControlPeer() override;
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    HWND handle() const { return window_.get(); }
    common::WindowHandle window() const override { return common::win32::handleOf(handle()); }
    TControl& control() const { return control_; }
    // The peer whose window this is; null for windows no peer owns.
    static ControlPeer* of(HWND window);

    // Applies the change; whatever the window reports meanwhile is an echo, not the user.
    void changed(Property property) final;

    // Notifications that the container reflects to the control that sent them.
    virtual void command(WORD /*code*/) {}
    virtual std::optional<LRESULT> notify(const NMHDR& /*header*/) { return std::nullopt; }
    // WM_CTLCOLOR...: the background brush, or null for the system's colours.
    virtual HBRUSH colors(HDC /*dc*/) { return nullptr; }
    // What a transparent child shows of this window where it does not paint.
    virtual HBRUSH background() const { return GetSysColorBrush(COLOR_BTNFACE); }

protected:
    // Creates a window of the peer's own class, which handles the mouse itself, as a child of
    // the parent control's window at the control's bounds.
    void createChild(const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // The same for a system control, which is subclassed for the mouse and the cursor.
    void createCommonControl(const wchar_t* className, DWORD style, DWORD exStyle = 0);
    // Takes a window the peer created itself.
    void adopt(HWND window);

    // Bounds, Visible, Enabled, Caption (as the window text) and Appearance (the font).
    virtual void apply(Property property);
    bool applying() const { return applying_; }

    // Text on the parent's background, for labels and check boxes.
    HBRUSH parentColors(HDC dc) const;
    HFONT font() const { return font_.get(); }

private:
    static LRESULT CALLBACK subclassProcedure(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR id, DWORD_PTR self);

    TControl& control_;
    UniqueWindow window_;
    UniqueFont font_;
    bool applying_ = false;
    bool subclassed_ = false;
};

// The peer of the control's parent, which every windowed child needs to be created in.
ControlPeer& parentPeer(const TControl& control);

}  // namespace ui::win32
