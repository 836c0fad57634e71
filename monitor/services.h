// The system services the monitor works through; real ones in the program, fakes in tests.
#pragma once

#include "sys/clock.h"
#include "sys/file_system.h"
#include "sys/network.h"
#include "sys/registry.h"
#include "sys/shell.h"
#include "sys/signature_check.h"

namespace monitor {

struct Services {
    sys::FileSystem& files;
    sys::Shell& shell;
    sys::Clock& clock;
    sys::SignatureCheck& signatures;
    sys::Network& network;
    sys::Registry& registry;
};

}  // namespace monitor
