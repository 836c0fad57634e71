// The current user's registry. Keys are created only to write a value into them.
#pragma once

#include "sys/registry.h"

namespace sys::win32 {

class Win32Registry final : public Registry {
public:
    std::uint32_t readCurrentUserNumber(const std::string& key, const std::string& name) override;
    // A value of another type than text throws SystemError.
    std::optional<std::string> readCurrentUserText(const std::string& key,
                                                   const std::string& name) override;
    bool currentUserValueExists(const std::string& key, const std::string& name) override;
    bool writeCurrentUserNumber(const std::string& key, const std::string& name,
                                std::uint32_t number) override;
};

}  // namespace sys::win32
