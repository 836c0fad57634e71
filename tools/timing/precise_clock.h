// One clock for the timing tools: the performance counter, which every process under the same
// system reads alike, so a time taken in one process can be set against another's.
#pragma once

#include <windows.h>

namespace timing {

inline double preciseMilliseconds() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace timing
