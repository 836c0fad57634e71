// Owners of the window-system handles the peers create: windows, menus, icons, GDI objects.
#pragma once

#include <windows.h>

#include "common/unique_handle.h"
#include "common/win32/unique_window.h"

namespace ui::win32 {

using UniqueWindow = common::win32::UniqueWindow;

struct MenuTraits {
    static HMENU invalid() { return nullptr; }
    static void close(HMENU menu) { DestroyMenu(menu); }
};
using UniqueMenu = common::UniqueHandle<HMENU, MenuTraits>;

struct IconTraits {
    static HICON invalid() { return nullptr; }
    static void close(HICON icon) { DestroyIcon(icon); }
};
using UniqueIcon = common::UniqueHandle<HICON, IconTraits>;

template <typename Object>
struct GdiTraits {
    static Object invalid() { return nullptr; }
    static void close(Object object) { DeleteObject(object); }
};
using UniqueFont = common::UniqueHandle<HFONT, GdiTraits<HFONT>>;
using UniqueBrush = common::UniqueHandle<HBRUSH, GdiTraits<HBRUSH>>;
using UniquePen = common::UniqueHandle<HPEN, GdiTraits<HPEN>>;
using UniqueBitmap = common::UniqueHandle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueRegion = common::UniqueHandle<HRGN, GdiTraits<HRGN>>;

struct DcTraits {
    static HDC invalid() { return nullptr; }
    static void close(HDC dc) { DeleteDC(dc); }
};
using UniqueDc = common::UniqueHandle<HDC, DcTraits>;

// A window's device context for one scope; the screen's when no window is given.
class WindowDc {
public:
    explicit WindowDc(HWND window = nullptr) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_ != nullptr) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// The painting of a window's invalid area, between WM_PAINT's BeginPaint and EndPaint.
class PaintScope {
public:
    explicit PaintScope(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintScope() { EndPaint(window_, &paint_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HDC dc() const { return dc_; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// Selects a GDI object into a device context for one scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace ui::win32
