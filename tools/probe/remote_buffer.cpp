/*
 * Opens another window's process for memory operations, commits a read-write block of the asked
 * size there, and holds both, freeing the block through the process handle when the buffer is
 * destroyed.
 */
#include "remote_buffer.h"

std::optional<RemoteBuffer> RemoteBuffer::inProcessOf(HWND window, std::size_t bytes) {
    DWORD pid = 0;
    if (GetWindowThreadProcessId(window, &pid) == 0) return std::nullopt;
    ProcessHandle process(
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid));
    if (!process) return std::nullopt;
    void* memory =
        VirtualAllocEx(process.get(), nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (memory == nullptr) return std::nullopt;
    return RemoteBuffer(std::move(process), memory, bytes);
}

RemoteBuffer::RemoteBuffer(ProcessHandle process, void* memory, std::size_t bytes)
    : process_(std::move(process)), memory_(memory, Release{process_.get()}), size_(bytes) {}

bool RemoteBuffer::read(void* into, std::size_t bytes) const {
    SIZE_T done = 0;
    // Copies always start at the block's beginning; a size beyond the block or a partial copy
    // gives false.
    return bytes <= size_ && ReadProcessMemory(process_.get(), memory_.get(), into, bytes, &done) &&
           done == bytes;
}

bool RemoteBuffer::write(const void* from, std::size_t bytes) const {
    SIZE_T done = 0;
    return bytes <= size_ &&
           WriteProcessMemory(process_.get(), memory_.get(), from, bytes, &done) && done == bytes;
}
