// Zorbit2: the weather monitor's entry point.
#include <exception>

#include "monitor/Unit1.h"
#include "monitor/Unit2.h"
#include "monitor/win32/about_pictures.h"
#include "monitor/win32/main_pictures.h"
#include "monitor/win32/temperature_icons.h"
#include "sys/win32/cng_signature_check.h"
#include "sys/win32/win32_clock.h"
#include "sys/win32/win32_file_system.h"
#include "sys/win32/win32_network.h"
#include "sys/win32/win32_registry.h"
#include "sys/win32/win32_shell.h"
#include "ui/win32/message_loop.h"
#include "ui/win32/peer_factory.h"

// Builds the real Windows services and both forms, joins each form to its native window peers,
// shows the main window and returns what the message loop returns; an exception on the way is
// shown in an error box and ends the program with 1.
int main() {
    // Made outside the try so that both catch blocks can still use it to show the error.
    ui::win32::Win32Backend backend;
    try {
        // Only what the monitor uses: it leaves every transfer to the downloader, and linking
        // the internet services would load them, and their libraries, at every start.
        sys::win32::Win32FileSystem files;
        sys::win32::Win32Shell shell;
        sys::win32::Win32Clock clock;
        sys::win32::CngSignatureCheck signatures;
        sys::win32::Win32Network network;
        sys::win32::Win32Registry registry;
        ui::TApplication application(backend);
        monitor::TMain Main(application, {files, shell, clock, signatures, network, registry});
        monitor::TAboutBox AboutBox(application, shell);
        // The main form reaches the about box only through this pointer, so it is set before
        // anything is shown.
        Main.AboutBox = &AboutBox;

        ui::win32::attachPeer(application, backend);
        ui::win32::PeerOptions options;
        options.receivers = {&Main.Pocasi};
        options.icons = monitor::win32::temperatureIcons(Main.ImageList2);
        options.pictures = monitor::win32::mainPictures(Main);
        ui::win32::attachPeers(Main, options);
        ui::win32::PeerOptions aboutOptions;
        aboutOptions.pictures = monitor::win32::aboutPictures(AboutBox);
        ui::win32::attachPeers(AboutBox, aboutOptions);

        // Shown only after every peer is attached, so the start-up that Show runs works on real
        // windows.
        Main.Show();
        return ui::win32::runMessageLoop();
    } catch (const std::exception& error) {
        backend.showException(error.what());
    } catch (...) {
        // Without a std::exception there is no message, so the box gets an empty text.
        backend.showException("");
    }
    // Reached only after an exception; a normal run returns from the loop above.
    return 1;
}
