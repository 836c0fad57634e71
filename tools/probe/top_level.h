// The desktop's top-level windows: listing them and waiting for one to appear.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct TopLevelSummary {
    HWND hwnd{};
    std::wstring className;
    // For a visible window without a title, the text it answers WM_GETTEXT with (a tooltip's).
    std::wstring caption;
    bool visible = false;
    DWORD processId = 0;
};

std::vector<HWND> topLevelWindows();
TopLevelSummary summarize(HWND window);

// Looks once, then every 50 ms until `seconds` have passed. A visible match wins over a hidden
// one seen in the same look, so a program's hidden helper windows do not shadow its form.
HWND waitForTopLevel(double seconds, const std::function<bool(HWND)>& matches);
