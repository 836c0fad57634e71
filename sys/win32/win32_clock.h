// Waiting and the local time through the system, in the user's own formats.
#pragma once

#include "sys/clock.h"

namespace sys::win32 {

class Win32Clock final : public Clock {
  public:
    void sleep(int milliseconds) override;
    std::string localDateTimeText() override;
};

}  // namespace sys::win32
