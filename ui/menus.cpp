/*
 * Setters hand each field, with the Property it affects, to update, and Add links a child under
 * its parent. User input climbs the parent chain. A click needs this item and every item above it
 * to be visible and enabled, a shortcut needs them only enabled, and a separator never fires.
 * TMenu::userShortCut searches the tree from its invisible root.
 */
#include "ui/menus.h"

#include <utility>

namespace ui {

void TMenuItem::SetCaption(std::string caption) {
    update(caption_, std::move(caption), Property::Caption);
}
void TMenuItem::SetShortCut(TShortCut shortCut) { update(shortCut_, shortCut, Property::ShortCut); }
void TMenuItem::SetChecked(bool checked) { update(checked_, checked, Property::State); }
void TMenuItem::SetVisible(bool visible) { update(visible_, visible, Property::Visible); }
void TMenuItem::SetEnabled(bool enabled) { update(enabled_, enabled, Property::Enabled); }
void TMenuItem::SetDefault(bool isDefault) { update(default_, isDefault, Property::Default); }
void TMenuItem::SetRightJustify(bool right) {
    update(rightJustify_, right, Property::RightJustify);
}
void TMenuItem::SetHint(std::string hint) { update(hint_, std::move(hint), Property::Hint); }
void TMenuItem::SetImageIndex(int index) { update(imageIndex_, index, Property::Picture); }

// The parent pointer set here forms the chain that enabledWithParents and reachable climb, ending
// at the root whose parent stays null.
void TMenuItem::Add(TMenuItem& item) {
    items_.push_back(&item);
    item.parent_ = this;
    changed(Property::Items);
}

bool TMenuItem::enabledWithParents() const {
    for (const TMenuItem* item = this; item; item = item->parent_)
        if (!item->enabled_) return false;
    return true;
}

bool TMenuItem::reachable() const {
    for (const TMenuItem* item = this; item; item = item->parent_)
        if (!item->visible_) return false;
    return enabledWithParents();
}

void TMenuItem::userClick() {
    if (acceptsUserInput() && reachable() && !IsLine()) fire(OnClick, this);
}

void TMenuItem::userShortCut() {
    if (acceptsUserInput() && enabledWithParents() && !IsLine()) fire(OnClick, this);
}

namespace {

// Depth-first, each item before its sub-items, so the first enabled match in menu order wins. A
// disabled match is passed over and the search goes on, also into its sub-items, which then fail
// through their parent.
TMenuItem* findShortCut(const TMenuItem& parent, TShortCut shortCut) {
    for (TMenuItem* item : parent.Items()) {
        if (item->ShortCut() == shortCut && item->enabledWithParents()) return item;
        if (TMenuItem* found = findShortCut(*item, shortCut)) return found;
    }
    return nullptr;
}

}  // namespace

bool TMenu::userShortCut(TShortCut shortCut) {
    // Key 0 means no shortcut, and searching for it would match every item whose shortcut was
    // never set.
    TMenuItem* item = shortCut.key == 0 ? nullptr : findShortCut(items_, shortCut);
    if (!item) return false;
    item->userShortCut();
    return true;
}

}  // namespace ui
