// A drop-down box as the system's COMBOBOX control; its style is fixed when the window is
// made, so a change of style makes the window again. Keys typed into an editable box go to
// the box's own edit window, which is subclassed to report them.
#pragma once

#include <string>
#include <vector>

#include "ui/combo_box.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class ComboBoxPeer final : public ControlPeer {
public:
    explicit ComboBoxPeer(TComboBox& box);
    ~ComboBoxPeer() override;

    void command(WORD code) override;

private:
    void apply(Property property) override;
    void create();
    void showItems();
    void showSelection();
    void watchEditKeys();
    void unwatchEditKeys();
    static LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR self);

    TComboBox& box_;
    std::vector<std::string> shown_;  // the items the window lists, in its order
    HWND watchedEdit_ = nullptr;      // owned by the box's window
};

}  // namespace ui::win32
