// Zorbit2: the weather monitor's entry point.
#include <exception>

#include "monitor/Unit1.h"
#include "monitor/Unit2.h"
#include "sys/win32/services.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/peer_factory.h"

int main() {
    ui::win32::Win32Backend backend;
    try {
        sys::win32::Win32Services system;
        ui::TApplication application(backend);
        monitor::TMain Main(application, {system.files, system.shell, system.clock});
        monitor::TAboutBox AboutBox(application);
        Main.AboutBox = &AboutBox;

        ui::win32::attachPeer(application, backend);
        ui::win32::PeerOptions options;
        options.receivers = {&Main.Pocasi};
        ui::win32::attachPeers(Main, options);
        ui::win32::attachPeers(AboutBox);

        Main.Show();
        return ui::win32::runMessageLoop();
    } catch (const std::exception& error) {
        backend.showException(error.what());
    } catch (...) {
        backend.showException("");
    }
    return 1;
}
