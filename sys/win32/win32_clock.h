// Waiting and the current time through the system; the local time as text in the user's own
// formats.
#pragma once

#include "sys/clock.h"

namespace sys::win32 {

class Win32Clock final : public Clock {
public:
    void sleep(int milliseconds) override;
    std::string localDateTimeText() override;
    LocalDateTime localTime() override;
    std::int64_t unixSeconds() override;
};

}  // namespace sys::win32
