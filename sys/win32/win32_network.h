// The network state as the system's internet settings see it.
#pragma once

#include "sys/network.h"

namespace sys::win32 {

class Win32Network final : public Network {
public:
    bool connected() override;
};

}  // namespace sys::win32
