// Menu items, the form's main menu and the pop-up menu.
#pragma once

#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class TImageList;

class TMenuItem : public TComponent {
public:
    using TComponent::TComponent;

    // "-" makes a separator.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    bool IsLine() const { return caption_ == "-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    // Changing the check mark fires nothing.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Drawn in bold: the menu's main command.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    // A top-level item placed at the right end of the menu bar.
    bool RightJustify() const { return rightJustify_; }
    void SetRightJustify(bool right);
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);

    const std::vector<TMenuItem*>& Items() const { return items_; }
    TMenuItem* Parent() const { return parent_; }
    void Add(TMenuItem& item);

    TNotifyEvent OnClick;

    // The user can reach it: it and the items above it are visible and enabled.
    bool reachable() const;
    // Its shortcut works: it and the items above it are enabled.
    bool enabledWithParents() const;
    // Delivered only to a reachable item.
    void userClick();
    // Its shortcut was pressed: delivered while it and the items above it are enabled, shown
    // or not, so that a menu hidden to save room keeps its keys.
    void userShortCut();

private:
    std::string caption_;
    TShortCut shortCut_;
    bool checked_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    bool default_ = false;
    bool rightJustify_ = false;
    std::string hint_;
    int imageIndex_ = -1;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TMenu : public TComponent {
public:
    explicit TMenu(TComponent* owner) : TComponent(owner), items_(this) {}

    // The invisible root whose sub-items are the menu's top-level items.
    TMenuItem& Items() { return items_; }
    const TMenuItem& Items() const { return items_; }
    const TImageList* Images() const { return images_; }
    void SetImages(const TImageList* images) { images_ = images; }

    // The user pressed a key combination: the first enabled item with that shortcut, hidden
    // or not, is clicked. False when none has it.
    bool userShortCut(TShortCut shortCut);

private:
    TMenuItem items_;
    const TImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
public:
    using TMenu::TMenu;
};

class TPopupMenu : public TMenu {
public:
    using TMenu::TMenu;
};

}  // namespace ui
