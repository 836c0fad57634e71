#include "ui/win32/menu_peer.h"

#include <memory>
#include <string>

#include "common/win32/wide_text.h"
#include "ui/win32/shortcut_text.h"

namespace ui::win32 {
namespace {

// Commands are numbered from here, clear of the identifiers the dialog manager sends as
// commands of their own (IDOK for Enter, IDCANCEL for Escape ...), which no item may answer.
constexpr UINT kFirstCommand = 0x100;

class MenuItemPeer final : public Peer {
public:
    explicit MenuItemPeer(MenuPeer& menu) : menu_(menu) {}
    void changed(Property) override { menu_.rebuild(); }

private:
    MenuPeer& menu_;
};

std::wstring itemText(const TMenuItem& item) {
    std::wstring text = common::win32::wideFromUtf8(item.Caption());
    if (item.ShortCut().key != 0) text += L"\t" + shortCutText(item.ShortCut());
    return text;
}

}  // namespace

MenuPeer::MenuPeer(TMenu& menu, Kind kind) : model_(menu), kind_(kind) { rebuild(); }

MenuPeer::~MenuPeer() {
    if (shownIn_ && GetMenu(shownIn_) == menu_.get()) SetMenu(shownIn_, nullptr);
}

void MenuPeer::showIn(HWND form) {
    shownIn_ = form;
    SetMenu(form, menu_.get());
    DrawMenuBar(form);
}

void MenuPeer::activate(UINT id) const {
    if (id >= kFirstCommand && id - kFirstCommand < commands_.size())
        commands_[id - kFirstCommand]->userClick();
}

void MenuPeer::rebuild() {
    UniqueMenu fresh(kind_ == Kind::Bar ? CreateMenu() : CreatePopupMenu());
    commands_.clear();
    TMenuItem& root = model_.Items();
    if (!root.peer()) root.setPeer(std::make_unique<MenuItemPeer>(*this));
    append(fresh.get(), root);
    if (shownIn_ && GetMenu(shownIn_) == menu_.get()) {
        SetMenu(shownIn_, fresh.get());
        DrawMenuBar(shownIn_);
    }
    menu_ = std::move(fresh);
}

void MenuPeer::append(HMENU into, TMenuItem& parent) {
    const bool topLevel = &parent == &model_.Items();
    for (TMenuItem* item : parent.Items()) {
        if (!item->peer()) item->setPeer(std::make_unique<MenuItemPeer>(*this));
        if (!item->Visible()) continue;
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID;
        info.wID = kFirstCommand + static_cast<UINT>(commands_.size());
        commands_.push_back(item);
        std::wstring text;
        UniqueMenu submenu;
        if (item->IsLine()) {
            info.fType = MFT_SEPARATOR;
        } else {
            text = itemText(*item);
            info.fMask |= MIIM_STRING | MIIM_STATE;
            info.fType = MFT_STRING;
            if (topLevel && kind_ == Kind::Bar && item->RightJustify())
                info.fType |= MFT_RIGHTJUSTIFY;
            info.dwTypeData = text.data();
            info.fState = (item->Checked() ? MFS_CHECKED : 0U) |
                          (item->Enabled() ? 0U : MFS_DISABLED) |
                          (item->Default() ? MFS_DEFAULT : 0U);
            if (!item->Items().empty()) {
                submenu.reset(CreatePopupMenu());
                append(submenu.get(), *item);
                info.fMask |= MIIM_SUBMENU;
                info.hSubMenu = submenu.get();
            }
        }
        // The menu owns an inserted submenu from now on.
        if (InsertMenuItemW(into, static_cast<UINT>(GetMenuItemCount(into)), TRUE, &info))
            submenu.release();
    }
}

}  // namespace ui::win32
