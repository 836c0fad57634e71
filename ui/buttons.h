// Push buttons: the standard one and the flat speed button of tool bars.
#pragma once

#include <utility>

#include "ui/control.h"

namespace ui {

class TImageList;

// Caption, Enabled, Font (bold) and OnClick come from TControl: a click of a disabled button
// is not delivered.
class TButton : public TControl {
public:
    using TControl::TControl;

    // Enter pressed anywhere in the form clicks the default button, unless the focused control
    // takes Enter itself (an open drop-down list).
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);

private:
    bool default_ = false;
};

class TSpeedButton : public TControl {
public:
    using TControl::TControl;

    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // A picture of an image list shown on the button, centred, in place of its caption.
    const TImageList* GlyphList() const { return glyph_.first; }
    int GlyphIndex() const { return glyph_.second; }
    void SetGlyph(const TImageList* list, int index);

private:
    bool flat_ = false;
    std::pair<const TImageList*, int> glyph_{nullptr, -1};
};

}  // namespace ui
