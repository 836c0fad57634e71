// A main menu as the form's menu bar, or a pop-up menu, rebuilt from the layer's items
// whenever one of them changes; the items' commands come back as their clicks.
#pragma once

#include <windows.h>

#include <vector>

#include "ui/menus.h"
#include "ui/peer.h"
#include "ui/win32/handles.h"

namespace ui::win32 {

class MenuPeer final : public Peer {
public:
    enum class Kind { Bar, Popup };
    // Gives every item of the menu a peer that rebuilds the menu when the item changes.
    MenuPeer(TMenu& menu, Kind kind);
    ~MenuPeer() override;
    MenuPeer(const MenuPeer&) = delete;
    MenuPeer& operator=(const MenuPeer&) = delete;

    HMENU handle() const { return menu_.get(); }
    // The form window that shows this menu as its menu bar.
    void showIn(HWND form);
    // The command of one of this menu's items: the item is clicked.
    void activate(UINT id) const;

    void changed(Property) override {}
    void rebuild();

private:
    // The visible items under the parent, and theirs; the root's are the bar's own.
    void append(HMENU into, TMenuItem& parent);

    TMenu& model_;
    Kind kind_;
    UniqueMenu menu_;
    std::vector<TMenuItem*> commands_;  // the item of each command, in number order
    HWND shownIn_ = nullptr;
};

}  // namespace ui::win32
