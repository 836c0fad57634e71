/*
 * Icon list, index and greying all report Icon, so the peer rebuilds the picture from all three. A
 * double-click fires only while acceptsUserInput allows it.
 */
#include "ui/tray_icon.h"

#include <utility>

namespace ui {

void TTrayIcon::SetHint(std::string hint) { update(hint_, std::move(hint), Property::Hint); }
void TTrayIcon::SetIcons(const TImageList* icons) { update(icons_, icons, Property::Icon); }
void TTrayIcon::SetIconIndex(int index) { update(iconIndex_, index, Property::Icon); }
void TTrayIcon::SetGreyed(bool greyed) { update(greyed_, greyed, Property::Icon); }
void TTrayIcon::SetVisible(bool visible) { update(visible_, visible, Property::Visible); }

void TTrayIcon::userDblClick() {
    if (acceptsUserInput()) fire(OnDblClick, this);
}

}  // namespace ui
