// Registry values for unit tests.
#pragma once

#include <map>
#include <string>

#include "sys/registry.h"
#include "sys/system_error.h"

namespace sys::fake {

class FakeRegistry final : public Registry {
public:
    std::uint32_t readCurrentUserNumber(const std::string& key, const std::string& name) override {
        const auto found = numbers.find(key + "\\" + name);
        if (found == numbers.end()) throw SystemError("V registru chybí hodnota " + name + ".");
        return found->second;
    }
    std::optional<std::string> readCurrentUserText(const std::string& key,
                                                   const std::string& name) override {
        const auto found = texts.find(key + "\\" + name);
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }

    std::map<std::string, std::uint32_t> numbers;  // by "key\name"
    std::map<std::string, std::string> texts;
};

}  // namespace sys::fake
