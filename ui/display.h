// Controls that show things and take no typing: labels, panels, group boxes, the picture,
// the paint box and the pie.
#pragma once

#include "ui/control.h"

namespace ui {

class TImageList;

enum class TAlignment { LeftJustify, Center, RightJustify };
enum class TBevelCut { None, Lowered, Raised };

class TLabel : public TControl {
public:
    using TControl::TControl;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    // A label that is not word-wrapped fits its width and height to its text on screen;
    // its design bounds keep the place it grows from.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);

private:
    TAlignment alignment_ = TAlignment::LeftJustify;
    bool wordWrap_ = false;
    bool autoSize_ = true;
};

class TPanel : public TControl {
public:
    using TControl::TControl;

    TBevelCut BevelInner() const { return bevelInner_; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevels(TBevelCut inner, TBevelCut outer);

private:
    TBevelCut bevelInner_ = TBevelCut::None;
    TBevelCut bevelOuter_ = TBevelCut::Raised;
};

class TGroupBox : public TControl {
public:
    using TControl::TControl;
};

// Draws one picture of an image list, centred, its background transparent.
class TImage : public TControl {
public:
    using TControl::TControl;

    const TImageList* PictureList() const { return list_; }
    int PictureIndex() const { return index_; }
    void SetPicture(const TImageList* list, int index);
    // Greyed, the picture is drawn in shades of grey.
    bool Greyed() const { return greyed_; }
    void SetGreyed(bool greyed);

private:
    const TImageList* list_ = nullptr;
    int index_ = -1;
    bool greyed_ = false;
};

class TPaintBox : public TControl {
public:
    using TControl::TControl;

    TNotifyEvent OnPaint;
    void platformPaint();
};

// A filled sector of the circle that fills the control. Angles in degrees, 0 at three
// o'clock, growing counter-clockwise; drawn counter-clockwise from start to end.
class TPie : public TControl {
public:
    using TControl::TControl;

    int StartAngle() const { return startAngle_; }
    int EndAngle() const { return endAngle_; }
    void SetAngles(int startAngle, int endAngle);
    // The fill is the control's Color.
    TColor PenColor() const { return penColor_; }
    void SetPenColor(TColor color);

private:
    int startAngle_ = 0;
    int endAngle_ = 90;
    TColor penColor_ = clBlack;
};

}  // namespace ui
