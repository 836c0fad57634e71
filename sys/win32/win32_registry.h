// The current user's registry, read only: keys are opened for reading and never created.
#pragma once

#include "sys/registry.h"

namespace sys::win32 {

class Win32Registry final : public Registry {
public:
    std::uint32_t readCurrentUserNumber(const std::string& key, const std::string& name) override;
    // A value of another type than text throws SystemError.
    std::optional<std::string> readCurrentUserText(const std::string& key,
                                                   const std::string& name) override;
};

}  // namespace sys::win32
