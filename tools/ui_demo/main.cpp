// ui_demo.exe: the demo form on the Windows peers, until it is closed.
#include "demo_form.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/peer_factory.h"
#include "ui/win32/win32_backend.h"

int main() {
    ui::win32::Win32Backend backend;
    ui::TApplication application(backend);
    // Not the form's caption, so that the message box is told apart from the form.
    application.SetTitle("Ukázka ui");
    TDemo form(application);
    ui::win32::attachPeer(application, backend);
    ui::win32::PeerOptions options;
    options.receivers = {&form.Pocasi};
    ui::win32::attachPeers(form, options);
    form.Show();
    return ui::win32::runMessageLoop();
}
