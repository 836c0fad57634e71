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
        const auto found = numbers.find(path(key, name));
        // A missing number throws, whereas a missing text below gives nullopt.
        if (found == numbers.end()) throw SystemError("V registru chybí hodnota " + name + ".");
        return found->second;
    }
    std::optional<std::string> readCurrentUserText(const std::string& key,
                                                   const std::string& name) override {
        const auto found = texts.find(path(key, name));
        if (found == texts.end()) return std::nullopt;
        return found->second;
    }
    bool currentUserValueExists(const std::string& key, const std::string& name) override {
        // Numbers and texts live in separate maps, so a value counts as present in either one; the
        // same path may even sit in both.
        return numbers.contains(path(key, name)) || texts.contains(path(key, name));
    }
    bool writeCurrentUserNumber(const std::string& key, const std::string& name,
                                std::uint32_t number) override {
        // A refused write stores nothing, so a later read still sees the old value, or throws if
        // there was none.
        if (writesRefused) return false;
        numbers[path(key, name)] = number;
        return true;
    }

    std::map<std::string, std::uint32_t> numbers;  // by path()
    std::map<std::string, std::string> texts;
    // As a registry whose keys a policy keeps from the user.
    bool writesRefused = false;

    // Joined with a backslash and compared exactly as spelled: key "Software\X" and name
    // "Interval" give "Software\X\Interval". Tests fill numbers and texts with keys of the same
    // form.
    static std::string path(const std::string& key, const std::string& name) {
        return key + "\\" + name;
    }
};

}  // namespace sys::fake
