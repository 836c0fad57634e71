// stub_receiver.exe: stands in for the monitor's receiving side in the downloader's tests.
//
//   stub_receiver [--caption TEXT] [--control-text TEXT] [--control-first-text TEXT]
//                 [--log PATH] [--busy MS] [--hidden] [--lifetime SECONDS]
//
// The child control rests at --control-text ("Pocasi"); any other text set into it is
// recorded in the log (format in delivery_log.h), held for --busy milliseconds and replaced
// by the resting text. --control-first-text starts it elsewhere, as a receiver that is not
// ready. The program ends when its window is closed or its lifetime runs out.
#include <windows.h>

#include "delivery_log.h"
#include "options.h"
#include "receiver_window.h"

int wmain(int argc, wchar_t** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) return 1;
    DeliveryLog log(options->logPath);
    const ReceiverWindow window(*options, log);
    if (window.handle() == nullptr) return 1;
    log.ready(window.handle());
    return ui::win32::runMessageLoop();
}
