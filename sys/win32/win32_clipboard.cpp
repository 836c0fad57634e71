#include "sys/win32/win32_clipboard.h"

#include <cstring>

#include "common/win32/unique_window.h"
#include "sys/system_error.h"
#include "sys/win32/handles.h"

namespace sys::win32 {
namespace {

constexpr int kOpenAttempts = 10;
constexpr DWORD kRetryMs = 50;

// Holds the clipboard open for one change; closing it publishes the change.
class OpenClipboardScope {
public:
    explicit OpenClipboardScope(HWND owner) {
        for (int attempt = 1; !OpenClipboard(owner); ++attempt) {
            if (attempt == kOpenAttempts) {
                throw SystemError("Schránku nelze použít, drží ji otevřenou jiný program.");
            }
            Sleep(kRetryMs);
        }
    }
    ~OpenClipboardScope() { CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

GlobalMemory zeroTerminatedCopy(std::string_view bytes) {
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1));
    void* const target = memory ? GlobalLock(memory.get()) : nullptr;
    if (target == nullptr) throw SystemError("Pro schránku není dost paměti.");
    std::memcpy(target, bytes.data(), bytes.size());
    static_cast<char*>(target)[bytes.size()] = '\0';
    GlobalUnlock(memory.get());
    return memory;
}

}  // namespace

void Win32Clipboard::setTextBytes(std::string_view bytes) {
    // The clipboard's new content needs an owner window: emptied without one, the system
    // refuses the data that follows.
    const common::win32::UniqueWindow owner(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0,
                                                            HWND_MESSAGE, nullptr,
                                                            GetModuleHandleW(nullptr), nullptr));
    GlobalMemory text = zeroTerminatedCopy(bytes);
    const OpenClipboardScope open(owner.get());
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, text.get()) == nullptr) {
        throw SystemError("Text nelze vložit do schránky.");
    }
    // The system owns the memory from now on.
    text.release();
}

}  // namespace sys::win32
