// Values of the current user's registry.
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
    // Whatever its type.
    virtual bool currentUserValueExists(const std::string& key, const std::string& name) = 0;
    // Creates the key when it is missing; false when the system refuses the key or the value
    // (no right to them, a policy), which is no error of the program's.
    virtual bool writeCurrentUserNumber(const std::string& key, const std::string& name,
                                        std::uint32_t number) = 0;
};

}  // namespace sys
