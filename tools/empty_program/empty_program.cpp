// empty_program.exe [--find-window [--fetch ADDRESS]]: the floors against which the benchmarks
// measure the programs' starts under Wine. Without arguments it starts and ends at once. With
// --find-window it first looks for a window, which is what starting the windowing system costs
// a program such as the downloader; with --fetch it then also reads the address through WinINet
// as the downloader does, with the system's proxy settings.
//
// A windows-subsystem program like the ones measured: a console program started through the
// shell would be given a console first, which they never are. The two libraries are loaded by
// name only when asked for, so that the plain floor imports nothing but the runtime.
#include <windows.h>
// After windows.h, whose types it uses.
#include <wininet.h>

#include <cstdlib>
#include <string_view>

namespace {

template <typename Function>
Function entry(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool findWindow() {
    const HMODULE user = LoadLibraryW(L"user32.dll");
    const auto find = entry<decltype(&FindWindowW)>(user, "FindWindowW");
    return find && (find(nullptr, L"empty_program: no such window"), true);
}

bool fetch(const wchar_t* address) {
    const HMODULE internet = LoadLibraryW(L"wininet.dll");
    const auto open = entry<decltype(&InternetOpenW)>(internet, "InternetOpenW");
    const auto openUrl = entry<decltype(&InternetOpenUrlW)>(internet, "InternetOpenUrlW");
    const auto read = entry<decltype(&InternetReadFile)>(internet, "InternetReadFile");
    const auto close = entry<decltype(&InternetCloseHandle)>(internet, "InternetCloseHandle");
    if (!open || !openUrl || !read || !close) return false;
    const HINTERNET session =
        open(L"empty_program", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    const HINTERNET request =
        session ? openUrl(session, address, nullptr, 0, INTERNET_FLAG_RELOAD, 0) : nullptr;
    char buffer[4096];
    DWORD bytes = 0;
    bool whole = request != nullptr;
    while (whole && (whole = read(request, buffer, sizeof buffer, &bytes)) && bytes > 0) {
    }
    if (request) close(request);
    if (session) close(session);
    return whole;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const int count = __argc;
    wchar_t** arguments = __wargv;
    if (count == 1) return 0;
    if (std::wstring_view(arguments[1]) != L"--find-window" || !findWindow()) return 1;
    if (count == 2) return 0;
    if (count != 4 || std::wstring_view(arguments[2]) != L"--fetch") return 1;
    return fetch(arguments[3]) ? 0 : 2;
}
