// A moment of local time, field by field, as the system's clock hands it out.
#pragma once

#include <chrono>

namespace sys {

// Sunday first, as the system counts the days of the week.
enum class Weekday { sunday, monday, tuesday, wednesday, thursday, friday, saturday };

struct LocalDateTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    Weekday dayOfWeek = Weekday::thursday;

    bool operator==(const LocalDateTime&) const = default;
};

// The moment with its day of the week taken from the (proleptic Gregorian) calendar, for
// places that know only the date: fakes, tests and tools.
constexpr LocalDateTime localDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                                      int second = 0, int millisecond = 0) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                        std::chrono::day{static_cast<unsigned>(day)}};
    const auto dayOfWeek = static_cast<Weekday>(weekday{date}.c_encoding());
    return {year, month, day, hour, minute, second, millisecond, dayOfWeek};
}

}  // namespace sys
