// Single-line edits: the plain one and the masked one.
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

class TEdit : public TControl {
public:
    using TControl::TControl;

    // OnChange fires on every real change of the text, by code or by the user, also when a
    // handler changes it again from inside OnChange (that run is nested in the first).
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // Limits typing only, in characters; 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    TNotifyEvent OnChange;

    // The text as the user left it after typing.
    void userSetText(std::string text);

private:
    void changeText(std::string text, ChangeOrigin origin);

    std::string text_;
    int maxLength_ = 0;
};

// The mask is the platform's edit-mask text "mask;keepLiterals;blank"; of the mask characters
// only '0' (a digit required) is understood, every other character is a literal.
class TMaskEdit : public TEdit {
public:
    using TEdit::TEdit;

    const std::string& EditMask() const { return editMask_; }
    // The mask's pattern: EditMask() without the fields that follow its first ';'.
    std::string Pattern() const { return editMask_.substr(0, editMask_.find(';')); }
    void SetEditMask(std::string mask);

    bool IsComplete() const;
    // The user tries to leave the control: refused with the platform's message while the
    // text does not fill the mask.
    bool userExit();

private:
    std::string editMask_;
};

}  // namespace ui
