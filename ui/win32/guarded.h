// The boundary of every window procedure and COM method: nothing thrown may unwind into the
// system's code.
#pragma once

#include <windows.h>

#include <type_traits>

namespace ui::win32 {

// Runs the body; if it throws, the call counts as handled with `fallback` as its result (an
// LRESULT for a window procedure, an HRESULT for a COM method).
// Handlers' own exceptions were shown already at the layer's event boundary: what arrives
// here is a failure of the peer itself, such as memory running out.
template <typename Body, typename Result = std::invoke_result_t<Body&>>
Result guarded(std::type_identity_t<Result> fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

}  // namespace ui::win32
