// The shell's "open" verb.
#pragma once

#include "sys/shell.h"

namespace sys::win32 {

// Opening a document may start a shell extension through COM: a caller that opens documents
// rather than programs initialises COM on its thread first.
class Win32Shell final : public Shell {
private:
    void start(common::WindowHandle owner, const std::string& target,
               const std::string& parameters) override;
};

}  // namespace sys::win32
