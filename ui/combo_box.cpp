/*
 * Keeps the item list, the selected index and the text consistent. Every change made by code ends
 * in select, which stores both the index and the text and tells the peer separately about each one
 * that changed. User input arrives through the user methods, which check that the box takes input
 * before firing OnChange; changes made by code fire nothing. A sorted box keeps its list ordered
 * with a stable, case-ignoring comparison and then finds its text again, so that the selection
 * follows the item.
 */
#include "ui/combo_box.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <utility>

namespace ui {
namespace {

// Compares characters through unsigned char, because std::tolower is undefined for negative
// values, and that applies to any byte above 127.
bool beforeIgnoringCase(const std::string& left, const std::string& right) {
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char a, char b) {
                                            return std::tolower(static_cast<unsigned char>(a)) <
                                                   std::tolower(static_cast<unsigned char>(b));
                                        });
}

}  // namespace

void TComboBox::SetStyle(TComboBoxStyle style) { update(style_, style, Property::Style); }

void TComboBox::SetSorted(bool sorted) {
    sorted_ = sorted;
    if (!sorted_) return;
    std::stable_sort(items_.begin(), items_.end(), beforeIgnoringCase);
    changed(Property::Items);
    // Sorting may move the selected item, so its new index is looked up by the text; the text
    // itself stays the same.
    select(indexOf(text_), text_, ChangeOrigin::Code);
}

void TComboBox::AddItem(std::string item) { AddItems({std::move(item)}); }

void TComboBox::AddItems(std::vector<std::string> items) {
    if (items.empty()) return;
    const auto firstAdded = static_cast<std::ptrdiff_t>(items_.size());
    items_.insert(items_.end(), std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    if (sorted_) {
        // Both steps are stable: an added item comes after the equal ones already listed
        // and after those added before it, as it would added alone.
        const auto added = items_.begin() + firstAdded;
        std::stable_sort(added, items_.end(), beforeIgnoringCase);
        std::inplace_merge(items_.begin(), added, items_.end(), beforeIgnoringCase);
    }
    changed(Property::Items);
    // Items sorted in before the selected one move the selection.
    if (sorted_) select(indexOf(text_), text_, ChangeOrigin::Code);
}

void TComboBox::ClearItems() {
    items_.clear();
    changed(Property::Items);
    // An editable box keeps what is typed even though no item is left to match it; a pure list
    // empties its text together with the selection.
    select(-1, style_ == TComboBoxStyle::DropDown ? text_ : std::string(), ChangeOrigin::Code);
}

int TComboBox::indexOf(const std::string& text) const {
    const auto found = std::find(items_.begin(), items_.end(), text);
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

void TComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        select(-1, "", ChangeOrigin::Code);
    } else {
        select(index, items_[static_cast<std::size_t>(index)], ChangeOrigin::Code);
    }
}

void TComboBox::SetText(std::string text) {
    const int index = indexOf(text);
    // A pure list cannot show text outside its items, so unmatched text is dropped and the
    // selection becomes -1.
    if (style_ == TComboBoxStyle::DropDownList && index < 0) text.clear();
    select(index, std::move(text), ChangeOrigin::Code);
}

bool TComboBox::select(int index, std::string text, ChangeOrigin origin) {
    const bool indexChanged = index != itemIndex_;
    const bool textChanged = text != text_;
    itemIndex_ = index;
    text_ = std::move(text);
    // The peer hears only about changes made by code; a change made by the user is already on the
    // screen.
    if (origin == ChangeOrigin::Code && indexChanged) changed(Property::ItemIndex);
    if (origin == ChangeOrigin::Code && textChanged) changed(Property::Text);
    return indexChanged || textChanged;
}

void TComboBox::userSelect(int index) {
    if (!takesUserInput() || index < 0 || index >= static_cast<int>(items_.size())) return;
    select(index, items_[static_cast<std::size_t>(index)], ChangeOrigin::User);
    // Fires even when the same item is picked again, unlike typed text, which fires only when
    // select reports a real change.
    fire(OnChange, this);
}

void TComboBox::userSetText(std::string text) {
    if (!takesUserInput() || style_ != TComboBoxStyle::DropDown) return;
    const int index = indexOf(text);
    if (select(index, std::move(text), ChangeOrigin::User)) fire(OnChange, this);
}

void TComboBox::userKeyUp(TKey key, TShiftState shift) {
    if (takesUserInput()) fire(OnKeyUp, this, key, shift);
}

}  // namespace ui
