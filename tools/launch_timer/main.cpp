// launch_timer.exe shell|process <runs> <program> [arguments...]: starts the program the given
// number of times, one after another, through the shell (ShellExecuteEx, as the monitor starts
// the downloader) or through CreateProcess, waits each time for it to end (and fails when it
// fails), and prints one line per run: the moment of the start and the moment of the end, in
// milliseconds on the clock of tools/timing, which other processes (the stub receiver) read too.
//
// Timed from inside Wine, a start costs what it costs any Windows program there, without the
// Linux side's own start of a Wine process.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

#include "sys/win32/handles.h"
#include "tools/timing/precise_clock.h"

namespace {

constexpr DWORD kPatienceMs = 60'000;
// Between runs: a start right after another process's end is slower under Wine than one a
// moment later.
constexpr DWORD kSettleMs = 300;

enum class Way { Shell, Process };

std::wstring quoted(std::wstring_view word) { return L"\"" + std::wstring(word) + L"\""; }

// Each argument quoted as a whole; none of the benchmarks' arguments holds a quote.
std::wstring joinedArguments(int count, wchar_t** arguments) {
    std::wstring joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += L' ';
        joined += quoted(arguments[i]);
    }
    return joined;
}

std::wstring folderOf(const std::wstring& program) {
    const auto slash = program.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : program.substr(0, slash);
}

sys::win32::KernelObject startThroughShell(const std::wstring& program,
                                           const std::wstring& arguments) {
    const std::wstring folder = folderOf(program);
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    start.lpVerb = L"open";
    start.lpFile = program.c_str();
    start.lpParameters = arguments.empty() ? nullptr : arguments.c_str();
    start.lpDirectory = folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&start)) return {};
    return sys::win32::KernelObject(start.hProcess);
}

sys::win32::KernelObject startAsProcess(const std::wstring& program,
                                        const std::wstring& arguments) {
    std::wstring commandLine = quoted(program);
    if (!arguments.empty()) commandLine += L' ' + arguments;
    const std::wstring folder = folderOf(program);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process))
        return {};
    const sys::win32::KernelObject thread(process.hThread);
    return sys::win32::KernelObject(process.hProcess);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring_view way = argc > 1 ? argv[1] : L"";
    if (argc < 4 || (way != L"shell" && way != L"process")) {
        std::fputs("usage: launch_timer shell|process <runs> <program> [arguments...]\n", stderr);
        return 1;
    }
    const Way chosen = way == L"shell" ? Way::Shell : Way::Process;
    const int runs = _wtoi(argv[2]);
    const std::wstring program = argv[3];
    const std::wstring arguments = joinedArguments(argc - 4, argv + 4);
    for (int run = 0; run < runs; ++run) {
        Sleep(kSettleMs);
        const double start = timing::preciseMilliseconds();
        const sys::win32::KernelObject process = chosen == Way::Shell
                                                     ? startThroughShell(program, arguments)
                                                     : startAsProcess(program, arguments);
        if (!process) {
            std::fputs("the program did not start\n", stderr);
            return 2;
        }
        if (WaitForSingleObject(process.get(), kPatienceMs) != WAIT_OBJECT_0) {
            std::fputs("the program did not end within the patience\n", stderr);
            return 3;
        }
        const double end = timing::preciseMilliseconds();
        DWORD exitCode = 0;
        // A run that failed did not do what is being timed.
        if (!GetExitCodeProcess(process.get(), &exitCode) || exitCode != 0) {
            std::fprintf(stderr, "the program ended with %lu\n", exitCode);
            return 4;
        }
        std::printf("%.3f %.3f\n", start, end);
        std::fflush(stdout);
    }
    return 0;
}
