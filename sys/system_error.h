// A failure of a system service, carrying the Czech message the user sees in the error box.
#pragma once

#include <stdexcept>
#include <string>

namespace sys {

class SystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sys
