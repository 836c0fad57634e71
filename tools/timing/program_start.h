// Starting a program in its own folder, as the timing tools do: through the shell (as the
// monitor starts the downloader) or through CreateProcess. Each returns the process, empty when
// it did not start.
#pragma once

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <string>

#include "sys/win32/handles.h"

namespace timing {

inline std::wstring quoted(const std::wstring& word) { return L"\"" + word + L"\""; }

inline std::wstring folderOf(const std::wstring& program) {
    const auto slash = program.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : program.substr(0, slash);
}

inline sys::win32::KernelObject startThroughShell(const std::wstring& program,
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

inline sys::win32::KernelObject startAsProcess(const std::wstring& program,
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

}  // namespace timing
