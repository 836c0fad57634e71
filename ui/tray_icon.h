// The icon in the notification area: its picture, its hint and its pop-up menu.
#pragma once

#include <string>

#include "ui/component.h"

namespace ui {

class TImageList;
class TPopupMenu;

class TTrayIcon : public TComponent {
public:
    using TComponent::TComponent;

    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    // The icon shown is Icons[IconIndex]; an index outside the list shows an empty icon.
    const TImageList* Icons() const { return icons_; }
    void SetIcons(const TImageList* icons);
    int IconIndex() const { return iconIndex_; }
    void SetIconIndex(int index);
    // Greyed, the icon keeps its picture's digits on grey instead of its colour.
    bool Greyed() const { return greyed_; }
    void SetGreyed(bool greyed);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Shown when the right mouse button is released over the icon.
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

    TNotifyEvent OnDblClick;

    void userDblClick();

private:
    std::string hint_;
    const TImageList* icons_ = nullptr;
    int iconIndex_ = 0;
    bool greyed_ = false;
    bool visible_ = false;
    TPopupMenu* popupMenu_ = nullptr;
};

}  // namespace ui
