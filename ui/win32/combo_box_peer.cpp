#include "ui/win32/combo_box_peer.h"

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "common/win32/wide_text.h"
#include "ui/win32/dpi.h"
#include "ui/win32/guarded.h"
#include "ui/win32/shortcut_text.h"

namespace ui::win32 {
namespace {

// The window's height includes the opened list.
constexpr int kListHeight = 200;
constexpr UINT_PTR kEditSubclassId = 2;

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

ComboBoxPeer::ComboBoxPeer(TComboBox& box) : ControlPeer(box), box_(box) { create(); }

ComboBoxPeer::~ComboBoxPeer() { unwatchEditKeys(); }

void ComboBoxPeer::create() {
    unwatchEditKeys();
    shown_.clear();
    const DWORD kind =
        box_.Style() == TComboBoxStyle::DropDownList ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
    createCommonControl(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_AUTOHSCROLL | kind);
    watchEditKeys();
    changed(Property::Bounds);
    changed(Property::Items);
}

void ComboBoxPeer::watchEditKeys() {
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    if (!GetComboBoxInfo(handle(), &parts) || !parts.hwndItem || parts.hwndItem == handle()) return;
    if (SetWindowSubclass(parts.hwndItem, editProcedure, kEditSubclassId,
                          reinterpret_cast<DWORD_PTR>(this)))
        watchedEdit_ = parts.hwndItem;
}

void ComboBoxPeer::unwatchEditKeys() {
    if (!watchedEdit_) return;
    RemoveWindowSubclass(watchedEdit_, editProcedure, kEditSubclassId);
    watchedEdit_ = nullptr;
}

LRESULT CALLBACK ComboBoxPeer::editProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam, UINT_PTR, DWORD_PTR self) {
    return guarded(0, [&] {
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_KEYUP) {
            const TShortCut released = pressedShortCut(static_cast<TKey>(wParam));
            reinterpret_cast<ComboBoxPeer*>(self)->box_.userKeyUp(released.key, released.shift);
        }
        return result;
    });
}

void ComboBoxPeer::apply(Property property) {
    switch (property) {
        case Property::Bounds: {
            const RECT r =
                scaledRect(box_.Left(), box_.Top(), box_.Width(), box_.Height() + kListHeight);
            MoveWindow(handle(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
            break;
        }
        case Property::Style:
            create();
            break;
        case Property::Items:
            showItems();
            break;
        case Property::ItemIndex:
        case Property::Text:
            showSelection();
            break;
        default:
            ControlPeer::apply(property);
            break;
    }
}

// A list filled item by item only grows at its end, and the window then only gets the new
// items; any other change shows the whole list anew.
void ComboBoxPeer::showItems() {
    const std::vector<std::string>& items = box_.Items();
    const bool grownAtEnd =
        shown_.size() <= items.size() && std::equal(shown_.begin(), shown_.end(), items.begin());
    if (!grownAtEnd) {
        SendMessageW(handle(), CB_RESETCONTENT, 0, 0);
        shown_.clear();
    }
    const auto added = items.begin() + static_cast<std::ptrdiff_t>(shown_.size());
    std::size_t characters = 0;
    for (auto item = added; item != items.end(); ++item) characters += item->size() + 1;
    // The items go straight into the box's own list, which CB_ADDSTRING only passes them on
    // to: under Wine that detour costs about 0.1 ms an item, and a definition file of 3,000
    // thermometers and 3,000 pages held the start up for 650 ms, against 80 ms this way.
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    GetComboBoxInfo(handle(), &parts);
    // Room for all of them at once rather than growing the list's storage item by item.
    SendMessageW(parts.hwndList, LB_INITSTORAGE, static_cast<WPARAM>(items.end() - added),
                 static_cast<LPARAM>(characters * sizeof(wchar_t)));
    for (auto item = added; item != items.end(); ++item) {
        const std::wstring text = common::win32::wideFromUtf8(*item);
        SendMessageW(parts.hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    shown_.insert(shown_.end(), added, items.end());
    showSelection();
}

void ComboBoxPeer::showSelection() {
    SendMessageW(handle(), CB_SETCURSEL, static_cast<WPARAM>(box_.ItemIndex()), 0);
    if (box_.Style() == TComboBoxStyle::DropDown)
        SetWindowTextW(handle(), common::win32::wideFromUtf8(box_.Text()).c_str());
}

void ComboBoxPeer::command(WORD code) {
    if (applying()) return;
    if (code == CBN_SELCHANGE) {
        box_.userSelect(static_cast<int>(SendMessageW(handle(), CB_GETCURSEL, 0, 0)));
    } else if (code == CBN_EDITCHANGE) {
        box_.userSetText(common::win32::utf8FromWide(windowText(handle())));
    }
}

}  // namespace ui::win32
