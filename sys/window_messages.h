// Other processes' windows: finding them by their texts and sending them text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sys {

using WindowId = std::uintptr_t;

class WindowMessages {
public:
    virtual ~WindowMessages() = default;

    // All top-level windows of the desktop, top of the Z order first, hidden ones included.
    virtual std::vector<WindowId> topLevelWindows() = 0;
    // All child windows, children of children included, in the system's order.
    virtual std::vector<WindowId> descendants(WindowId window) = 0;
    // A window's text (UTF-8), at most 254 characters; read with a bounded wait, so that a
    // window whose thread does not answer reads as empty.
    virtual std::string text(WindowId window) = 0;
    // The text the system keeps for the window, read without asking the window's thread:
    // quick, and right for windows that leave their text to the system, but empty or out of
    // date for controls that keep it themselves, such as edits.
    virtual std::string storedText(WindowId window) = 0;
    // Sets the text to these bytes through the ANSI message, waiting until the window's
    // thread has handled it.
    virtual void setTextBytes(WindowId window, std::string_view bytes) = 0;
};

}  // namespace sys
