#include "sys/win32/win32_window_messages.h"

#include <windows.h>

#include <array>
#include <cwchar>
#include <exception>

#include "common/win32/wide_text.h"

namespace sys::win32 {
namespace {

constexpr UINT kAnswerTimeoutMs = 2000;
// Room for 254 characters and the terminator, as in a 256-character buffer limited to 255.
constexpr int kTextLimit = 255;

HWND handleOf(WindowId window) { return reinterpret_cast<HWND>(window); }

// Gathers what the system enumerates. The callback runs inside the system's code, which no
// exception may cross, so a failure to store is carried out and thrown afterwards.
class WindowCollector {
public:
    static BOOL CALLBACK add(HWND window, LPARAM collector) noexcept {
        auto& self = *reinterpret_cast<WindowCollector*>(collector);
        try {
            self.windows_.push_back(reinterpret_cast<WindowId>(window));
            return TRUE;
        } catch (...) {
            self.failure_ = std::current_exception();
            return FALSE;
        }
    }

    LPARAM parameter() { return reinterpret_cast<LPARAM>(this); }

    std::vector<WindowId> take() {
        if (failure_) std::rethrow_exception(failure_);
        return std::move(windows_);
    }

private:
    std::vector<WindowId> windows_;
    std::exception_ptr failure_;
};

using TextBuffer = std::array<wchar_t, kTextLimit + 1>;

// Whatever the window wrote, the text ends at the limit.
std::string textIn(const TextBuffer& buffer) {
    return common::win32::utf8FromWide({buffer.data(), wcsnlen(buffer.data(), kTextLimit - 1)});
}

bool isTopLevel(HWND window) { return GetAncestor(window, GA_PARENT) == GetDesktopWindow(); }

}  // namespace

std::vector<WindowId> Win32WindowMessages::topLevelWindows() {
    WindowCollector collector;
    EnumWindows(WindowCollector::add, collector.parameter());
    return collector.take();
}

std::vector<WindowId> Win32WindowMessages::descendants(WindowId window) {
    WindowCollector collector;
    EnumChildWindows(handleOf(window), WindowCollector::add, collector.parameter());
    return collector.take();
}

std::string Win32WindowMessages::storedText(WindowId window) {
    TextBuffer buffer{};
    InternalGetWindowText(handleOf(window), buffer.data(), kTextLimit);
    return textIn(buffer);
}

std::string Win32WindowMessages::text(WindowId window) {
    const HWND handle = handleOf(window);
    if (isTopLevel(handle)) return storedText(window);
    TextBuffer buffer{};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(handle, WM_GETTEXT, kTextLimit, reinterpret_cast<LPARAM>(buffer.data()),
                        SMTO_ABORTIFHUNG | SMTO_BLOCK, kAnswerTimeoutMs, &copied);
    return textIn(buffer);
}

void Win32WindowMessages::setTextBytes(WindowId window, std::string_view bytes) {
    const std::string text(bytes);
    SendMessageA(handleOf(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace sys::win32
