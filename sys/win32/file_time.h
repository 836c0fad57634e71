// The system's file times as the portable code counts time.
#pragma once

#include <windows.h>

#include <cstdint>

namespace sys::win32 {

// Whole seconds since 1 January 1970 UTC; the system counts 100-nanosecond ticks from 1601.
inline std::int64_t unixSecondsFromFileTime(const FILETIME& time) {
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    constexpr std::uint64_t kTicksBefore1970 = 116'444'736'000'000'000;
    const std::uint64_t ticks =
        (std::uint64_t{time.dwHighDateTime} << 32) | std::uint64_t{time.dwLowDateTime};
    return (static_cast<std::int64_t>(ticks) - static_cast<std::int64_t>(kTicksBefore1970)) /
           static_cast<std::int64_t>(kTicksPerSecond);
}

}  // namespace sys::win32
