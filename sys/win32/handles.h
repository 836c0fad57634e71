// Owners of the system handles the services open, one alias per kind.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "common/unique_handle.h"

namespace sys::win32 {

// WinINet sessions, connections and requests all close through InternetCloseHandle.
struct InternetHandleTraits {
    static HINTERNET invalid() { return nullptr; }
    static void close(HINTERNET handle) { InternetCloseHandle(handle); }
};
using InternetHandle = common::UniqueHandle<HINTERNET, InternetHandleTraits>;

struct RegistryKeyTraits {
    static HKEY invalid() { return nullptr; }
    static void close(HKEY key) { RegCloseKey(key); }
};
using RegistryKey = common::UniqueHandle<HKEY, RegistryKeyTraits>;

// CreateFileW reports failure as INVALID_HANDLE_VALUE rather than null, so that is the empty value
// UniqueHandle must recognise.
struct FileHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE file) { CloseHandle(file); }
};
using FileHandle = common::UniqueHandle<HANDLE, FileHandleTraits>;

// Search handles share HANDLE and the failure value with files, but must be closed by FindClose,
// not CloseHandle.
struct FindHandleTraits {
    static HANDLE invalid() { return INVALID_HANDLE_VALUE; }
    static void close(HANDLE search) { FindClose(search); }
};
using FindHandle = common::UniqueHandle<HANDLE, FindHandleTraits>;

// Processes, threads and events: their handles are null, not INVALID_HANDLE_VALUE, when absent.
struct KernelObjectTraits {
    static HANDLE invalid() { return nullptr; }
    static void close(HANDLE object) { CloseHandle(object); }
};
using KernelObject = common::UniqueHandle<HANDLE, KernelObjectTraits>;

// Owns the memory only until it is given to the system; the clipboard code then calls release so
// GlobalFree does not free memory the system now holds.
struct GlobalMemoryTraits {
    static HGLOBAL invalid() { return nullptr; }
    static void close(HGLOBAL memory) { GlobalFree(memory); }
};
using GlobalMemory = common::UniqueHandle<HGLOBAL, GlobalMemoryTraits>;

}  // namespace sys::win32
