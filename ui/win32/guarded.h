// The boundary of every window procedure: nothing thrown may unwind into the system's code.
#pragma once

#include <windows.h>

namespace ui::win32 {

// Runs the body; if it throws, the message counts as handled with `fallback` as its result.
// Handlers' own exceptions were shown already at the layer's event boundary: what arrives
// here is a failure of the peer itself, such as memory running out.
template <typename Body>
LRESULT guarded(LRESULT fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace ui::win32
