#include "ui/win32/shortcut_text.h"

#include <windows.h>

#include "common/win32/wide_text.h"

namespace ui::win32 {
namespace {

std::wstring keyName(TKey key) {
    if (key >= VK_F1 && key <= VK_F24) return L"F" + common::win32::wideDecimal(key - VK_F1 + 1);
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::wstring(1, static_cast<wchar_t>(key));
    wchar_t name[64] = {};
    const LONG scanCode = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    GetKeyNameTextW(scanCode << 16, name, static_cast<int>(std::size(name)));
    return name;
}

}  // namespace

std::wstring shortCutText(TShortCut shortCut) {
    std::wstring text;
    if (shortCut.shift.shift) text += L"Shift+";
    if (shortCut.shift.ctrl) text += L"Ctrl+";
    if (shortCut.shift.alt) text += L"Alt+";
    return text + keyName(shortCut.key);
}

TShortCut pressedShortCut(TKey key) {
    return {key,
            {GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, GetKeyState(VK_CONTROL) < 0}};
}

}  // namespace ui::win32
