// file_holder.exe: keeps a file open so that nobody else can rename or replace it, as a
// running program or a virus scanner would.
//
//   file_holder PATH [--seconds N] [--share-read] [--when-it-appears]
//
// Prints "holding" once the file is open, then holds it for N seconds or until killed.
// --share-read lets others read the file (and so verify it) while it still cannot be
// renamed, deleted or written. --when-it-appears prints "waiting" and takes the file the
// moment it can be opened, as a scanner takes a file just written.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <string_view>

#include "sys/win32/handles.h"

namespace {

struct HolderOptions {
    const wchar_t* path = nullptr;
    DWORD holdMs = INFINITE;
    DWORD shareMode = 0;
    bool whenItAppears = false;
};

// Long enough for any download the tests make; a holder never waits for ever.
constexpr DWORD kLongestWaitMs = 120'000;
constexpr DWORD kLookEveryMs = 5;

std::optional<HolderOptions> parse(int argc, wchar_t** argv) {
    constexpr unsigned long kLongestSeconds = 86'400;
    HolderOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view arg = argv[i];
        if (arg == L"--share-read") {
            options.shareMode = FILE_SHARE_READ;
        } else if (arg == L"--when-it-appears") {
            options.whenItAppears = true;
        } else if (arg == L"--seconds" && i + 1 < argc) {
            wchar_t* end = nullptr;
            const unsigned long seconds = std::wcstoul(argv[++i], &end, 10);
            if (*argv[i] == L'\0' || *end != L'\0' || seconds > kLongestSeconds)
                return std::nullopt;
            options.holdMs = static_cast<DWORD>(seconds * 1000UL);
        } else if (options.path == nullptr && !arg.starts_with(L"--")) {
            options.path = argv[i];
        } else {
            return std::nullopt;
        }
    }
    if (options.path == nullptr) return std::nullopt;
    return options;
}

sys::win32::FileHandle openHeld(const HolderOptions& options) {
    return sys::win32::FileHandle(CreateFileW(options.path, GENERIC_READ, options.shareMode,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                              nullptr));
}

sys::win32::FileHandle openOnceItAppears(const HolderOptions& options) {
    std::puts("waiting");
    std::fflush(stdout);
    for (DWORD waited = 0;; waited += kLookEveryMs) {
        if (auto file = openHeld(options); file || waited >= kLongestWaitMs) return file;
        Sleep(kLookEveryMs);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fputs("usage: file_holder PATH [--seconds N] [--share-read] [--when-it-appears]\n",
                   stderr);
        return 1;
    }
    const sys::win32::FileHandle file =
        options->whenItAppears ? openOnceItAppears(*options) : openHeld(*options);
    if (!file) {
        std::fprintf(stderr, "file_holder: cannot open the file (error %lu)\n", GetLastError());
        return 1;
    }
    std::puts("holding");
    std::fflush(stdout);
    Sleep(options->holdMs);
    return 0;
}
