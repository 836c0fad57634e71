/*
 * Writes the receiver's event lines to a file that is opened once, when the log is built. ready
 * and received each format one whole line and pass it to writeLine, which hands it to WriteFile in
 * a single call. With an empty path file_ stays empty, and every event is then dropped at
 * writeLine's first check.
 */
#include "delivery_log.h"

#include <cstdint>
#include <cstdio>

#include "tools/timing/precise_clock.h"

DeliveryLog::DeliveryLog(const std::wstring& path) {
    // Nothing is opened, so file_ stays empty and writeLine returns before writing.
    if (path.empty()) return;
    // Readers poll the file while this program runs, so they must be let in.
    file_.reset(CreateFileW(path.c_str(), FILE_APPEND_DATA,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

void DeliveryLog::ready(HWND window) {
    // 40 characters hold "ready 0x", up to 16 hex digits of a 64-bit handle, "\n" and the
    // terminator, which come to 26.
    char line[40];
    std::snprintf(line, sizeof(line), "ready 0x%llX\n",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    writeLine(line);
}

void DeliveryLog::received(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    char moment[32];
    std::snprintf(moment, sizeof(moment), "recv %.3f ", timing::preciseMilliseconds());
    std::string line = moment;
    // Each byte becomes two hex digits. For example, the bytes 'A', 'b' and '\n' give "41620a"
    // after the "recv <ms> " prefix.
    line.reserve(line.size() + 2 * bytes.size() + 1);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0xF];
    }
    line += '\n';
    writeLine(line);
}

void DeliveryLog::writeLine(const std::string& line) {
    if (!file_) return;
    DWORD written = 0;
    WriteFile(file_.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
