// A numbered set of same-sized pictures; the peer owns the artwork, the programs use indexes.
#pragma once

#include "ui/component.h"

namespace ui {

class TImageList : public TComponent {
public:
    TImageList(TComponent* owner, int count, int width, int height)
        : TComponent(owner), count_(count), width_(width), height_(height) {}

    int Count() const { return count_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int index) const { return index >= 0 && index < count_; }

private:
    int count_;
    int width_;
    int height_;
};

}  // namespace ui
