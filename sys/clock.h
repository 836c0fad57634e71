// Time: waiting, and the local date and time as the user's system writes them.
#pragma once

#include <string>

namespace sys {

class Clock {
public:
    virtual ~Clock() = default;

    virtual void sleep(int milliseconds) = 0;
    // The system's short date format and long time format, separated by a blank; the time
    // is left out at exactly midnight.
    virtual std::string localDateTimeText() = 0;
};

}  // namespace sys
