// A monitor on the headless back-end with fake services, for the handlers' unit tests: a
// fresh form per test, files in memory under C:\Zorbit2, virtual time, scripted dialogs.
#pragma once

#include <string>
#include <vector>

#include "monitor/Unit1.h"
#include "sys/fake/memory_file_system.h"
#include "sys/fake/recording_services.h"
#include "ui/headless/headless_backend.h"

namespace monitor {

struct HeadlessMonitor {
    HeadlessMonitor() {
        files.executable = "C:\\Zorbit2\\zorbit2.exe";
        main.AboutBox = &aboutBox;
    }

    // The texts of the application's error boxes shown so far.
    std::vector<std::string> errorBoxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : backend.dialogs.shown())
            if (shown.kind == ui::headless::ShownDialog::Kind::Exception)
                texts.push_back(shown.text);
        return texts;
    }

    ui::headless::HeadlessBackend backend;
    sys::fake::MemoryFileSystem files;
    sys::fake::RecordingShell shell;
    sys::fake::FakeClock clock;
    ui::TApplication application{backend};
    TMain main{application, Services{files, shell, clock}};
    TAboutBox aboutBox{application, shell};
};

}  // namespace monitor
