/*
 * Carries application changes to the screen: the title goes to the backend, termination posts a
 * quit message, minimising acts on the main form's window, and the taskbar button follows that
 * window's visibility. The window is looked up anew through the main form's peer on each change,
 * and the window cases do nothing while there is none.
 */
#include "ui/win32/application_peer.h"

#include "ui/form.h"
#include "ui/win32/control_peer.h"

namespace ui::win32 {

ApplicationPeer::ApplicationPeer(TApplication& application, Win32Backend& backend)
    : application_(application), backend_(backend) {
    backend_.setTitle(application.Title());
}

HWND ApplicationPeer::mainWindow() const {
    TForm* form = application_.MainForm();
    auto* peer = form ? dynamic_cast<ControlPeer*>(form->peer()) : nullptr;
    return peer ? peer->handle() : nullptr;
}

void ApplicationPeer::changed(Property property) {
    const HWND main = mainWindow();
    switch (property) {
        case Property::Title:
            backend_.setTitle(application_.Title());
            break;
        case Property::Terminated:
            PostQuitMessage(0);
            break;
        case Property::Minimized:
            if (!main) break;
            ShowWindow(main, application_.Minimized() ? SW_MINIMIZE : SW_RESTORE);
            // Restoring also brings the window to the front; minimising does not.
            if (!application_.Minimized()) SetForegroundWindow(main);
            break;
        case Property::TaskbarButton:
            showTaskbarButton();
            break;
        default:
            break;
    }
}

// The main form is the taskbar button: hiding the window hides the button.
void ApplicationPeer::showTaskbarButton() {
    const HWND main = mainWindow();
    if (!main) return;
    if (!application_.TaskbarButtonVisible()) {
        ShowWindow(main, SW_HIDE);
    } else if (!IsWindowVisible(main) && application_.MainForm()->Visible()) {
        ShowWindow(main, application_.Minimized() ? SW_SHOWMINNOACTIVE : SW_SHOW);
    }
}

}  // namespace ui::win32
