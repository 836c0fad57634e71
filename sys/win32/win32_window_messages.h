// Other processes' windows through the system's enumeration and window messages.
#pragma once

#include "sys/window_messages.h"

namespace sys::win32 {

class Win32WindowMessages final : public WindowMessages {
public:
    std::vector<WindowId> topLevelWindows() override;
    std::vector<WindowId> descendants(WindowId window) override;
    // A top-level window's caption is read from the system's copy, without asking the window:
    // a search over every window of the desktop then cannot stall on one that hangs. A
    // control's text is asked of its window, since controls such as the edit keep their own.
    std::string text(WindowId window) override;
    std::string storedText(WindowId window) override;
    void setTextBytes(WindowId window, std::string_view bytes) override;
};

}  // namespace sys::win32
