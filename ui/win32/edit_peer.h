// A single-line edit as the system's EDIT control.
#pragma once

#include "ui/edit.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

class EditPeer final : public ControlPeer {
public:
    explicit EditPeer(TEdit& edit);

    void command(WORD code) override;

private:
    void apply(Property property) override;
    TEdit& edit_;
};

}  // namespace ui::win32
