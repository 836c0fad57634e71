// clipboard_reader.exe: prints the clipboard's CF_TEXT bytes in lower-case hex on one line,
// up to the terminating zero, or "none" when the clipboard holds no text.
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr int kOpenAttempts = 50;
constexpr DWORD kRetryMs = 20;

// The clipboard is one for the whole display: another process may hold it for a moment.
class OpenClipboardScope {
public:
    OpenClipboardScope() {
        for (int attempt = 0; attempt < kOpenAttempts && !open_; ++attempt) {
            open_ = OpenClipboard(nullptr) != FALSE;
            if (!open_) Sleep(kRetryMs);
        }
    }
    ~OpenClipboardScope() {
        if (open_) CloseClipboard();
    }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

class GlobalLockScope {
public:
    explicit GlobalLockScope(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~GlobalLockScope() {
        if (data_ != nullptr) GlobalUnlock(memory_);
    }
    GlobalLockScope(const GlobalLockScope&) = delete;
    GlobalLockScope& operator=(const GlobalLockScope&) = delete;

    const char* text() const { return static_cast<const char*>(data_); }
    std::size_t capacity() const { return GlobalSize(memory_); }

private:
    HGLOBAL memory_;
    void* data_;
};

std::optional<std::string> clipboardText() {
    const OpenClipboardScope clipboard;
    if (!clipboard) return std::nullopt;
    HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) return std::nullopt;
    const GlobalLockScope lock(data);
    if (lock.text() == nullptr) return std::nullopt;
    std::string bytes(lock.text(), lock.capacity());
    bytes.resize(bytes.find('\0') == std::string::npos ? bytes.size() : bytes.find('\0'));
    return bytes;
}

}  // namespace

int main() {
    const auto text = clipboardText();
    if (!text) {
        std::puts("none");
        return 0;
    }
    for (char c : *text) std::printf("%02x", static_cast<unsigned char>(c));
    std::putchar('\n');
    return 0;
}
