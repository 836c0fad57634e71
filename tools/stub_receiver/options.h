// What a stub receiver is told on its command line.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

struct StubOptions {
    std::wstring caption = L"Zorbit2";
    // Bytes in the ANSI code page, as another process reads them from the control.
    std::string restingText = "Pocasi";
    std::optional<std::string> firstText;
    std::wstring logPath;
    DWORD busyMs = 0;
    bool hidden = false;
    std::optional<UINT> lifetimeMs;
};

std::optional<StubOptions> parseOptions(int argc, wchar_t** argv);
