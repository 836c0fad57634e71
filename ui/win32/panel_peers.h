// Panels and group boxes: containers that draw their bevels or their captioned frame.
#pragma once

#include "ui/display.h"
#include "ui/win32/container_peer.h"

namespace ui::win32 {

class PanelPeer final : public ContainerPeer {
public:
    explicit PanelPeer(TPanel& panel);

private:
    void paintFrame(HDC dc, const RECT& client) override;
    TPanel& panel_;
};

class GroupBoxPeer final : public ContainerPeer {
public:
    explicit GroupBoxPeer(TGroupBox& box);

private:
    void paintFrame(HDC dc, const RECT& client) override;
};

}  // namespace ui::win32
