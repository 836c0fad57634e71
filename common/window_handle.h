// A window of the platform as an opaque value: the controls hand one to the system services
// (the owner of what the shell shows, say) without either side knowing the other's types.
#pragma once

#include <cstdint>

namespace common {

enum class WindowHandle : std::uintptr_t { None = 0 };

}  // namespace common
