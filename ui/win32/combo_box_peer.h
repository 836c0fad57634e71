// A drop-down box as the system's COMBOBOX control; its style is fixed when the window is
// made, so a change of style makes the window again.
#pragma once

#include "ui/combo_box.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class ComboBoxPeer final : public ControlPeer {
public:
    explicit ComboBoxPeer(TComboBox& box);

    void command(WORD code) override;

private:
    void apply(Property property) override;
    void create();
    void showItems();
    void showSelection();

    TComboBox& box_;
};

}  // namespace ui::win32
