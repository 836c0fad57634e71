// Controls without a window of their own (the paint box, the picture): their
// container draws them and passes them the mouse, so they show its background around them.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/control.h"
#include "ui/display.h"
#include "ui/peer.h"

namespace ui::win32 {

class GraphicPeer : public Peer {
public:
    explicit GraphicPeer(TControl& control);

    TControl& control() const { return control_; }
    // The control's bounds in the container's pixels.
    RECT bounds() const;
    virtual void paint(HDC dc) = 0;

    void changed(Property property) override;

private:
    void invalidate(const RECT& area) const;
    void showHint() const;

    TControl& control_;
    RECT shown_;
};

// The layer's handler does the drawing; the peer only says when.
class PaintBoxPeer final : public GraphicPeer {
public:
    explicit PaintBoxPeer(TPaintBox& box) : GraphicPeer(box), box_(box) {}
    void paint(HDC dc) override;

private:
    TPaintBox& box_;
};

// Draws a picture of an image list, centred; the artwork comes from the program.
using PictureArtwork = std::function<void(HDC dc, const TImageList& list, int index, RECT area)>;

class ImagePeer final : public GraphicPeer {
public:
    ImagePeer(TImage& image, PictureArtwork artwork)
        : GraphicPeer(image), image_(image), artwork_(std::move(artwork)) {}
    void paint(HDC dc) override;

private:
    TImage& image_;
    PictureArtwork artwork_;
};

}  // namespace ui::win32
