// A peer for tests: records what code changed, and can act as a native control that echoes
// a change back as if the user had made it.
#pragma once

#include <functional>
#include <vector>

#include "ui/peer.h"

namespace ui::headless {

class RecordingPeer final : public Peer {
public:
    void changed(Property property) override {
        changes.push_back(property);
        if (onChanged) onChanged(property);
    }
    common::WindowHandle window() const override { return handle; }

    std::vector<Property> changes;
    std::function<void(Property)> onChanged;
    common::WindowHandle handle = common::WindowHandle::None;  // the window it stands for
};

}  // namespace ui::headless
