// Owners of the window-system handles the peers create: windows, menus, icons, GDI objects.
#pragma once

#include <windows.h>

#include "common/unique_handle.h"

namespace ui::win32 {

struct WindowTraits {
    static HWND invalid() { return nullptr; }
    static void close(HWND window) { DestroyWindow(window); }
};
using UniqueWindow = common::UniqueHandle<HWND, WindowTraits>;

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
