/*
 * Reads window state, mostly from other processes, where every message goes through ask:
 * SendMessageTimeoutW or its A form with a 2 s limit, plus a process-wide set of threads that
 * already timed out, whose windows are then answered empty at once. Text readers send the length
 * message first, then the text message into a buffer with 1024 spare characters, and clamp the
 * result to the buffer. Class name and caption come from system calls instead and send no message.
 */
#include "window_query.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <vector>

namespace {

constexpr UINT kAnswerTimeoutMs = 2000;
// Item messages carry no buffer size: room to spare in case the text grows between the length
// and the text message.
constexpr std::size_t kSlack = 1024;

std::wstring readText(HWND window, UINT textMessage, WPARAM wParam, std::size_t length) {
    // A length of 10 gives a buffer of 1035 characters, and that full size goes in as WM_GETTEXT's
    // wParam.
    std::vector<wchar_t> buffer(length + 1 + kSlack, L'\0');
    // WM_GETTEXT takes the buffer size in wParam; item messages take the index there.
    WPARAM first = textMessage == WM_GETTEXT ? buffer.size() : wParam;
    auto copied = query(window, textMessage, first, reinterpret_cast<LPARAM>(buffer.data()));
    // A negative answer, such as an item message's error value, reads as empty.
    if (!copied || *copied < 0) return {};
    auto count = static_cast<std::size_t>(*copied);
    // A count at or beyond the buffer is cut to one less than the buffer's size.
    return std::wstring(buffer.data(), count < buffer.size() ? count : buffer.size() - 1);
}

// A thread busy elsewhere leaves every one of its controls unanswered: after one time-out the
// rest are skipped, or a form of fifty controls would hold the probe for minutes.
std::set<DWORD>& silentThreads() {
    static std::set<DWORD> threads;
    return threads;
}

template <typename Send>
std::optional<DWORD_PTR> ask(HWND window, Send send) {
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (silentThreads().contains(thread)) return std::nullopt;
    DWORD_PTR result = 0;
    // A zero return from the send means a failure or a time-out.
    if (send(&result) != 0) return result;
    // A window already destroyed does not mark its thread silent, and insert's second tells
    // whether this is the thread's first time-out, so each thread is reported once.
    if (IsWindow(window) && silentThreads().insert(thread).second) {
        std::fprintf(stderr,
                     "probe: window 0x%llX does not answer; its thread's texts stay empty\n",
                     static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    }
    return std::nullopt;
}

}  // namespace

std::optional<LRESULT> query(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto result = ask(window, [&](DWORD_PTR* out) {
        return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG,
                                   kAnswerTimeoutMs, out);
    });
    if (!result) return std::nullopt;
    return static_cast<LRESULT>(*result);
}

std::wstring className(HWND window) {
    wchar_t buffer[256] = {};
    int length = GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    // A failed GetClassNameW returns 0, which gives an empty name.
    return std::wstring(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

std::wstring caption(HWND window) {
    int length = GetWindowTextLengthW(window);
    if (length <= 0) return {};
    std::vector<wchar_t> buffer(static_cast<std::size_t>(length) + 1, L'\0');
    int copied = GetWindowTextW(window, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), copied > 0 ? static_cast<std::size_t>(copied) : 0);
}

std::wstring controlText(HWND window) {
    auto length = query(window, WM_GETTEXTLENGTH);
    // No answer or a zero length returns empty without sending WM_GETTEXT.
    if (!length || *length <= 0) return {};
    return readText(window, WM_GETTEXT, 0, static_cast<std::size_t>(*length));
}

std::string ansiText(HWND window) {
    auto length = ask(window, [&](DWORD_PTR* out) {
        return SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG,
                                   kAnswerTimeoutMs, out);
    });
    if (!length || *length == 0) return {};
    std::vector<char> buffer(*length + 1 + kSlack, '\0');
    auto copied = ask(window, [&](DWORD_PTR* out) {
        return SendMessageTimeoutA(window, WM_GETTEXT, buffer.size(),
                                   reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG,
                                   kAnswerTimeoutMs, out);
    });
    if (!copied) return {};
    // The count is clamped to one less than the buffer size, as in readText.
    return std::string(buffer.data(), *copied < buffer.size() ? *copied : buffer.size() - 1);
}

std::wstring itemText(HWND window, UINT lengthMessage, UINT textMessage, WPARAM index) {
    auto length = query(window, lengthMessage, index);
    if (!length || *length <= 0) return {};
    return readText(window, textMessage, index, static_cast<std::size_t>(*length));
}

bool sameIgnoringCase(std::wstring_view a, std::wstring_view b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}
