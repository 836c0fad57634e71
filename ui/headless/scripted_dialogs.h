// Modal dialogs answered from a script that a test writes in advance; every dialog shown is
// recorded. A dialog without a scripted answer fails the running test.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/backend.h"

namespace ui::headless {

struct ShownDialog {
    enum class Kind { Message, OpenFile, ModalForm, Exception };

    Kind kind = Kind::Message;
    TMsgDlgType type = TMsgDlgType::Custom;
    std::string text;  // the message; the filter of a file dialog; the caption of a form
    TMsgDlgButtons buttons;

    bool operator==(const ShownDialog&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownDialog& dialog);
};

struct Answer {
    TModalResult result = TModalResult::None;
    std::string fileName;  // for a file dialog answered with OK
};

class ScriptedDialogs {
public:
    // Fails the test when answers were scripted that no dialog took.
    ~ScriptedDialogs();

    // The next dialog is answered with this button.
    void answer(TModalResult result);
    // The next dialog is a file dialog, confirmed with this path.
    void answerFile(std::string path);
    // The next dialog runs this while it is open (timers may tick, events run), and its
    // result is the answer: the platform's loop goes on while a modal box waits.
    void answerWith(std::function<Answer(const ShownDialog&)> script);

    // In the order they appeared, the standard error boxes included (those need no answer).
    const std::vector<ShownDialog>& shown() const { return shown_; }

    TModalResult message(const MessageDialog& dialog);
    std::optional<std::string> openFile(const OpenDialogRequest& request);
    TModalResult modalForm(const std::string& caption);
    void exception(const std::string& message);

private:
    // Nothing when no answer was scripted: the test has failed already.
    std::optional<Answer> next(const ShownDialog& dialog);

    std::deque<std::function<Answer(const ShownDialog&)>> script_;
    std::vector<ShownDialog> shown_;
};

}  // namespace ui::headless
