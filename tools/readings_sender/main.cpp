// readings_sender.exe <caption> <records file>: delivers the file's records (code page 1250
// bytes, one a line) to the receiving control of the window with that caption, one after
// another, as the downloader delivers one, and prints how many the window took.
//
// A record is set once the control rests at its resting text again, and counts as taken when
// a control of the window then shows the record's first field, the station, as the monitor's
// update button does. A thousand deliveries so cost what a few runs of the downloader cost.
// Exit status: 0 all taken, 1 bad arguments or file, 2 no such window, 3 a record not taken.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/cp1250.h"
#include "common/fields.h"
#include "common/win32/wide_text.h"
#include "sys/win32/win32_window_messages.h"

namespace {

constexpr char kRestingText[] = "Pocasi";
constexpr DWORD kPatienceMs = 10'000;

std::optional<std::vector<std::string>> readRecords(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<std::string> records;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) records.push_back(line);
    }
    return records;
}

class Receiver {
public:
    // The window of this caption that holds a control at the resting text: the application's
    // hidden window has the monitor's caption too, but no controls.
    static std::optional<Receiver> find(sys::WindowMessages& windows, const std::string& caption) {
        for (const sys::WindowId window : windows.topLevelWindows()) {
            if (windows.text(window) != caption) continue;
            for (const sys::WindowId control : windows.descendants(window))
                if (windows.text(control) == kRestingText)
                    return Receiver(windows, window, control);
        }
        return std::nullopt;
    }

    // Sets the record and waits for the window to show its station and rest again.
    bool deliver(const std::string& record) {
        windows_.setTextBytes(control_, record);
        const DWORD start = GetTickCount();
        while (windows_.text(control_) != kRestingText) {
            if (GetTickCount() - start > kPatienceMs) return false;
            Sleep(1);
        }
        return showsStation(common::cp1250ToUtf8(common::getField(record, '|', 1)));
    }

private:
    Receiver(sys::WindowMessages& windows, sys::WindowId window, sys::WindowId control)
        : windows_(windows), window_(window), control_(control) {}

    // The control that showed the last station is asked first; the others only when it
    // shows another text.
    bool showsStation(const std::string& station) {
        if (stationShownBy_ != 0 && windows_.text(stationShownBy_) == station) return true;
        for (const sys::WindowId control : windows_.descendants(window_)) {
            if (windows_.text(control) == station) {
                stationShownBy_ = control;
                return true;
            }
        }
        return false;
    }

    sys::WindowMessages& windows_;
    sys::WindowId window_;
    sys::WindowId control_;
    sys::WindowId stationShownBy_ = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fputs("usage: readings_sender <caption> <records file>\n", stderr);
        return 1;
    }
    const auto records = readRecords(argv[2]);
    if (!records) {
        std::fputs("cannot read the records file\n", stderr);
        return 1;
    }
    sys::win32::Win32WindowMessages windows;
    auto receiver = Receiver::find(windows, common::win32::utf8FromWide(argv[1]));
    if (!receiver) {
        std::fputs("no window with that caption and a receiving control\n", stderr);
        return 2;
    }
    std::size_t taken = 0;
    for (const std::string& record : *records) {
        if (!receiver->deliver(record)) break;
        ++taken;
    }
    std::printf("taken %zu of %zu\n", taken, records->size());
    return taken == records->size() ? 0 : 3;
}
