// The shell's "open" verb: starts programs and opens documents and web pages.
#pragma once

#include <string>

namespace sys {

class Shell {
public:
    virtual ~Shell() = default;

    // Opens the target in a normal window, with no parameters and no working directory. The
    // result is not reported: a target that cannot be opened fails silently.
    virtual void open(const std::string& target) = 0;
    // The same, handing the started program a parameter text (its command line).
    virtual void open(const std::string& target, const std::string& parameters) = 0;
};

}  // namespace sys
