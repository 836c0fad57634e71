// launch_timer.exe shell|process <runs> <program> [arguments...]: starts the program the given
// number of times, one after another, through the shell (ShellExecuteEx, as the monitor starts
// the downloader) or through CreateProcess, waits each time for it to end (and fails when it
// fails), and prints one line per run: the moment of the start and the moment of the end, in
// milliseconds on the clock of tools/timing, which other processes (the stub receiver) read too.
//
// Timed from inside Wine, a start costs what it costs any Windows program there, without the
// Linux side's own start of a Wine process.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

#include "sys/win32/handles.h"
#include "tools/timing/precise_clock.h"
#include "tools/timing/program_start.h"

namespace {

constexpr DWORD kPatienceMs = 60'000;
// Between runs: a start right after another process's end is slower under Wine than one a
// moment later.
constexpr DWORD kSettleMs = 300;

enum class Way { Shell, Process };

// Each argument quoted as a whole; none of the benchmarks' arguments holds a quote.
std::wstring joinedArguments(int count, wchar_t** arguments) {
    std::wstring joined;
    for (int i = 0; i < count; ++i) {
        if (i > 0) joined += L' ';
        joined += timing::quoted(arguments[i]);
    }
    return joined;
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
                                                     ? timing::startThroughShell(program, arguments)
                                                     : timing::startAsProcess(program, arguments);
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
