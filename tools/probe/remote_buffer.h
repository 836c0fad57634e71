// A block of memory inside another process, for messages whose pointers Wine does not marshal.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "sys/win32/handles.h"

using ProcessHandle = sys::win32::KernelObject;

class RemoteBuffer {
public:
    // Empty when the window's process cannot be opened or will not give us the memory.
    static std::optional<RemoteBuffer> inProcessOf(HWND window, std::size_t bytes);

    LPARAM address() const { return reinterpret_cast<LPARAM>(memory_.get()); }
    std::size_t size() const { return size_; }
    bool read(void* into, std::size_t bytes) const;
    bool write(const void* from, std::size_t bytes) const;

private:
    struct Release {
        HANDLE process;
        void operator()(void* memory) const { VirtualFreeEx(process, memory, 0, MEM_RELEASE); }
    };

    RemoteBuffer(ProcessHandle process, void* memory, std::size_t bytes);

    // Declared first so the process stays open until the memory inside it is released.
    ProcessHandle process_;
    std::unique_ptr<void, Release> memory_;
    std::size_t size_;
};
