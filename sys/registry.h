// Values of the current user's registry, read only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sys {

class Registry {
public:
    virtual ~Registry() = default;

    // Throws SystemError when the key or the value is missing or the value is not a number.
    virtual std::uint32_t readCurrentUserNumber(const std::string& key,
                                                const std::string& name) = 0;
    // Nothing when the key or the value is missing.
    virtual std::optional<std::string> readCurrentUserText(const std::string& key,
                                                           const std::string& name) = 0;
};

}  // namespace sys
