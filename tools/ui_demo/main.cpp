// ui_demo.exe [address]: the demo form on the Windows peers, until it is closed (a test can
// move it to another scaling through scaling_hook.h); the address
// is where its browser pane's button navigates.
#include <windows.h>

#include "common/command_line.h"
#include "common/win32/wide_text.h"
#include "common/win32/window_handle.h"
#include "demo_form.h"
#include "scaling_hook.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/peer_factory.h"
#include "ui/win32/win32_backend.h"

int main() {
    ui::win32::Win32Backend backend;
    ui::TApplication application(backend);
    // Not the form's caption, so that the message box is told apart from the form.
    application.SetTitle("Ukázka ui");
    TDemo form(application);
    const auto words = common::splitCommandLine(common::win32::utf8FromWide(GetCommandLineW()));
    if (words.size() > 1) form.Edit3.SetText(words[1]);
    ui::win32::attachPeer(application, backend);
    ui::win32::PeerOptions options;
    options.receivers = {&form.Pocasi};
    ui::win32::attachPeers(form, options);
    form.Show();
    const ScalingHook scaling(common::win32::windowOf(form.Handle()));
    return ui::win32::runMessageLoop();
}
