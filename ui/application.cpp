/*
 * Keeps the application's state and raises its events. Setters go through update with a Property
 * tag, and minimising goes through setMinimized whichever side starts it. Changes made by code
 * report the Minimized property. Changes made by the user only fire events, and they are dropped
 * while acceptsUserInput is false. Dialogs go through showModally so that ModalOpen counts them.
 */
#include "ui/application.h"

#include <utility>

namespace ui {

TApplication::TApplication(Backend& backend) : TComponent(*this, Root{}), backend_(backend) {}

void TApplication::SetTitle(std::string title) {
    update(title_, std::move(title), Property::Title);
}

void TApplication::formCreated(TForm& form) {
    // Only the first form becomes the main form; later forms leave it unchanged.
    if (!mainForm_) mainForm_ = &form;
}

void TApplication::Terminate() { update(terminated_, true, Property::Terminated); }

void TApplication::Minimize() { setMinimized(true, ChangeOrigin::Code); }
void TApplication::Restore() { setMinimized(false, ChangeOrigin::Code); }

void TApplication::userMinimize() {
    if (acceptsUserInput()) setMinimized(true, ChangeOrigin::User);
}

void TApplication::userRestore() {
    if (acceptsUserInput()) setMinimized(false, ChangeOrigin::User);
}

void TApplication::systemEndSession() { fire(OnEndSession, this); }
void TApplication::systemResume() { fire(OnResume, this); }

void TApplication::setMinimized(bool minimized, ChangeOrigin origin) {
    // A repeated call with the same value does nothing, so each event fires once per real change.
    if (minimized == minimized_) return;
    minimized_ = minimized;
    if (origin == ChangeOrigin::Code) changed(Property::Minimized);
    // The button is shown again before OnRestore fires, which undoes a handler like the demo's
    // that hid it on minimising.
    if (!minimized) SetTaskbarButtonVisible(true);
    raise(origin, minimized ? OnMinimize : OnRestore, this);
}

void TApplication::SetTaskbarButtonVisible(bool visible) {
    update(taskbarButtonVisible_, visible, Property::TaskbarButton);
}

TModalResult TApplication::MessageDlg(const std::string& text, TMsgDlgType type,
                                      const TMsgDlgButtons& buttons) const {
    return showModally([&] { return backend_.showMessageDialog({text, type, buttons}); });
}

void TApplication::ShowMessage(const std::string& text) const {
    // A Custom dialog with only OK; its result is dropped.
    MessageDlg(text, TMsgDlgType::Custom, {TMsgDlgBtn::OK});
}

void TApplication::ShowException(const std::string& message) const {
    showModally([&] { backend_.showException(message); });
}

}  // namespace ui
