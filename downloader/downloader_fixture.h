// The downloader as its unit tests run it: one start with the parameters given, against fake
// services that record what it asked of the system.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/ini_file.h"
#include "downloader/Unit1.h"
#include "sys/fake/fake_http.h"
#include "sys/fake/fake_registry.h"
#include "sys/fake/fake_signature_check.h"
#include "sys/fake/fake_windows.h"
#include "sys/fake/memory_file_system.h"
#include "sys/fake/recording_services.h"

namespace downloader {

using Icon = sys::MessageBoxes::Icon;
using Box = sys::fake::RecordingMessageBoxes::Box;

inline constexpr char kIni[] = "C:\\Zorbit2\\gorlan.ini";
inline constexpr char kReadings[] = "http://127.0.0.1:8765//online/praha.php";
inline constexpr char kRecord[] = "Praha|270|5||Jasno|-12||Zpráva|Zítra jasno|http://h/";

class Gorlan : public testing::Test {
protected:
    void run(std::vector<std::string> parameters) {
        TMain(Services{http, files, shell, windows, clipboard, registry, clock, boxes, crypto},
              std::move(parameters))
            .FormCreate();
    }
    std::string setting(const char* key, const char* fallback = "<none>") {
        return common::IniFile(kIni, files).readString("Main", key, fallback);
    }
    std::string file(const std::string& path) { return files.readFile(path).value_or("<none>"); }
    // A running monitor: its window and the receiving control among other children.
    sys::WindowId addMonitor(const std::string& caption = "Zorbit2",
                             const std::string& controlText = "Pocasi") {
        const sys::WindowId window = windows.addTopLevel(caption);
        windows.addChild(window, "Aktualizovat");
        const sys::WindowId panel = windows.addChild(window, "");
        windows.addChild(panel, controlText);
        return window;
    }

    sys::fake::MemoryFileSystem files;
    sys::fake::FakeHttp http{files};
    sys::fake::RecordingShell shell;
    sys::fake::FakeWindows windows;
    sys::fake::RecordingClipboard clipboard;
    sys::fake::FakeRegistry registry;
    sys::fake::FakeClock clock;
    sys::fake::RecordingMessageBoxes boxes;
    sys::fake::FakeSignatureCheck crypto{files};
};

}  // namespace downloader
