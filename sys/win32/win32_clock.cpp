/*
 * Gives the local and UTC time from the system, with the local time also as text in the user's
 * locale formats. formatted calls a format function twice: first for the length, including the
 * terminator, then to fill the text, dropping the terminator. localDateTimeText leaves out the
 * time part when the clock reads exactly midnight.
 */
#include "sys/win32/win32_clock.h"

#include <windows.h>

#include <algorithm>

#include "common/win32/wide_text.h"
#include "sys/win32/file_time.h"

namespace sys::win32 {
namespace {

// The two format functions share their calling convention: ask for the length, then fill.
template <typename Format>
std::string formatted(Format format, const SYSTEMTIME& time, DWORD flags) {
    const int length = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = format(LOCALE_USER_DEFAULT, flags, &time, nullptr, text.data(), length);
    // written counts the terminating null: a 10-character date returns 11 and keeps 10. A zero on
    // failure leaves empty text.
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return common::win32::utf8FromWide(text);
}

bool isExactlyMidnight(const SYSTEMTIME& time) {
    return time.wHour == 0 && time.wMinute == 0 && time.wSecond == 0 && time.wMilliseconds == 0;
}

}  // namespace

// Negative durations become 0, which gives up the rest of the time slice rather than waiting.
void Win32Clock::sleep(int milliseconds) { Sleep(static_cast<DWORD>(std::max(milliseconds, 0))); }

std::string Win32Clock::localDateTimeText() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::string text = formatted(GetDateFormatW, now, DATE_SHORTDATE);
    if (!isExactlyMidnight(now)) text += " " + formatted(GetTimeFormatW, now, 0);
    return text;
}

LocalDateTime Win32Clock::localTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear,   now.wMonth,  now.wDay,          now.wHour,
            now.wMinute, now.wSecond, now.wMilliseconds, static_cast<Weekday>(now.wDayOfWeek)};
}

std::int64_t Win32Clock::unixSeconds() {
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return unixSecondsFromFileTime(now);
}

}  // namespace sys::win32
