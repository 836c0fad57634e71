/*
 * Answers dialogs in tests from a queue of scripted answers and records every dialog shown. Tests
 * queue answers with answer, answerFile or answerWith, first in, first out. Each dialog call
 * builds a ShownDialog; next records it, then pops and runs the front answer. A gtest failure is
 * added, without stopping the test, when a dialog finds no answer left, when a message answer
 * names no offered button, or when answers remain at destruction. Exception boxes are only
 * recorded and take no answer.
 */
#include "ui/headless/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace ui::headless {
namespace {

// These names appear only in failure messages.
const char* nameOf(ShownDialog::Kind kind) {
    switch (kind) {
        case ShownDialog::Kind::Message:
            return "message";
        case ShownDialog::Kind::OpenFile:
            return "file dialog";
        case ShownDialog::Kind::ModalForm:
            return "modal form";
        case ShownDialog::Kind::Exception:
            return "error box";
    }
    return "?";
}

const char* nameOf(TMsgDlgType type) {
    switch (type) {
        case TMsgDlgType::Warning:
            return "warning";
        case TMsgDlgType::Error:
            return "error";
        case TMsgDlgType::Information:
            return "information";
        case TMsgDlgType::Confirmation:
            return "confirmation";
        case TMsgDlgType::Custom:
            return "plain";
    }
    return "?";
}

// Gives the result each button would return. An answer must match one of these to count as
// offered.
TModalResult resultOf(TMsgDlgBtn button) {
    switch (button) {
        case TMsgDlgBtn::Yes:
            return TModalResult::Yes;
        case TMsgDlgBtn::No:
            return TModalResult::No;
        case TMsgDlgBtn::OK:
            return TModalResult::OK;
        case TMsgDlgBtn::Cancel:
            return TModalResult::Cancel;
    }
    return TModalResult::None;
}

}  // namespace

// For example: message (warning) "Save?" with 2 button(s). The type is printed only for message
// dialogs.
std::ostream& operator<<(std::ostream& out, const ShownDialog& dialog) {
    out << nameOf(dialog.kind);
    if (dialog.kind == ShownDialog::Kind::Message) out << " (" << nameOf(dialog.type) << ")";
    return out << " \"" << dialog.text << "\" with " << dialog.buttons.size() << " button(s)";
}

// Answers never consumed fail the test when the script goes away.
ScriptedDialogs::~ScriptedDialogs() {
    if (!script_.empty())
        ADD_FAILURE() << script_.size() << " scripted dialog answer(s) were never asked for";
}

void ScriptedDialogs::answer(TModalResult result) {
    answerWith([result](const ShownDialog&) { return Answer{result, {}}; });
}

void ScriptedDialogs::answerFile(std::string path) {
    answerWith([path = std::move(path)](const ShownDialog&) {
        return Answer{TModalResult::OK, path};
    });
}

void ScriptedDialogs::answerWith(std::function<Answer(const ShownDialog&)> script) {
    script_.push_back(std::move(script));
}

std::optional<Answer> ScriptedDialogs::next(const ShownDialog& dialog) {
    // Recorded before the check, so a dialog with no answer still shows in the record.
    shown_.push_back(dialog);
    if (script_.empty()) {
        ADD_FAILURE() << "A " << dialog << " appeared with no scripted answer";
        return std::nullopt;
    }
    // Moved out before pop_front so it survives the removal. The shown dialog is passed so
    // answerWith scripts can look at it.
    const std::function<Answer(const ShownDialog&)> script = std::move(script_.front());
    script_.pop_front();
    return script(dialog);
}

TModalResult ScriptedDialogs::message(const MessageDialog& dialog) {
    const ShownDialog shown{ShownDialog::Kind::Message, dialog.type, dialog.text, dialog.buttons};
    const std::optional<Answer> answer = next(shown);
    // With no answer, the dialog reports None.
    if (!answer) return TModalResult::None;
    const TModalResult result = answer->result;
    // With buttons {Yes, No} and a scripted Cancel, no button maps to Cancel: the test fails, but
    // Cancel is still returned.
    const bool offered = std::ranges::any_of(
        dialog.buttons, [&](TMsgDlgBtn button) { return resultOf(button) == result; });
    if (!offered) ADD_FAILURE() << "The scripted answer is not a button of the " << shown;
    return result;
}

std::optional<std::string> ScriptedDialogs::openFile(const OpenDialogRequest& request) {
    // A file dialog is recorded with its filter as text and OK and Cancel as buttons.
    const ShownDialog shown{ShownDialog::Kind::OpenFile,
                            TMsgDlgType::Custom,
                            request.filter,
                            {TMsgDlgBtn::OK, TMsgDlgBtn::Cancel}};
    std::optional<Answer> answer = next(shown);
    // Any answer other than OK, or none at all, reads as a cancelled dialog.
    if (!answer || answer->result != TModalResult::OK) return std::nullopt;
    return std::move(answer->fileName);
}

TModalResult ScriptedDialogs::modalForm(const std::string& caption) {
    const std::optional<Answer> answer =
        next({ShownDialog::Kind::ModalForm, TMsgDlgType::Custom, caption, {}});
    return answer ? answer->result : TModalResult::None;
}

void ScriptedDialogs::exception(const std::string& message) {
    // No answer is taken from the queue, so error boxes never use up or need a scripted answer.
    shown_.push_back({ShownDialog::Kind::Exception, TMsgDlgType::Error, message, {TMsgDlgBtn::OK}});
}

}  // namespace ui::headless
