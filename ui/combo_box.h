// A drop-down box: a list of items with one selected, editable or a pure list.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

enum class TComboBoxStyle { DropDown, DropDownList };

class TComboBox : public TControl {
public:
    using TControl::TControl;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);

    const std::vector<std::string>& Items() const { return items_; }
    // A sorted box keeps its items in alphabetical order, ignoring case as the system does.
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    void AddItem(std::string item);
    // As adding the items one by one, in one change of the list on the screen.
    void AddItems(std::vector<std::string> items);
    // Also clears the selection; an editable box keeps its text.
    void ClearItems();

    // Selecting by code fires nothing. The selection is always the item equal to the text,
    // or -1; an index outside the list selects nothing and empties the text.
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int index);
    const std::string& Text() const { return text_; }
    // A pure list takes only the text of one of its items; anything else selects nothing.
    void SetText(std::string text);

    // Fires on every selection by the user, and on every change typed into an editable box.
    TNotifyEvent OnChange;
    TKeyEvent OnKeyUp;

    void userSelect(int index);
    void userSetText(std::string text);  // editable boxes only
    void userKeyUp(TKey key, TShiftState shift = {});

private:
    int indexOf(const std::string& text) const;
    // Returns true when the selection or the text changed.
    bool select(int index, std::string text, ChangeOrigin origin);

    TComboBoxStyle style_ = TComboBoxStyle::DropDown;
    bool sorted_ = false;
    std::vector<std::string> items_;
    int itemIndex_ = -1;
    std::string text_;
};

}  // namespace ui
