// Time: waiting, and the current date and time, local and universal.
#pragma once

#include <cstdint>
#include <string>

#include "sys/date_time.h"

namespace sys {

class Clock {
public:
    virtual ~Clock() = default;

    virtual void sleep(int milliseconds) = 0;
    // The system's short date format and long time format, separated by a blank; the time
    // is left out at exactly midnight.
    virtual std::string localDateTimeText() = 0;
    virtual LocalDateTime localTime() = 0;
    // Whole seconds since 1 January 1970 00:00 UTC.
    virtual std::int64_t unixSeconds() = 0;
};

}  // namespace sys
