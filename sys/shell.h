// The shell's "open" verb: starts programs and opens documents and web pages.
#pragma once

#include <string>

#include "common/window_handle.h"

namespace sys {

class Shell {
public:
    virtual ~Shell() = default;

    // Opens the target in a normal window, with no working directory, handing a started
    // program the parameter text (its command line). Whatever the shell shows on the way (a
    // choice of program, an error) belongs to the owner window, None for a program without
    // one. The result is not reported: a target that cannot be opened fails silently.
    void open(common::WindowHandle owner, const std::string& target,
              const std::string& parameters = {}) {
        start(owner, target, parameters);
    }

private:
    virtual void start(common::WindowHandle owner, const std::string& target,
                       const std::string& parameters) = 0;
};

}  // namespace sys
