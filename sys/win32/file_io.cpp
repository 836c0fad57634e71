#include "sys/win32/file_io.h"

#include <algorithm>
#include <vector>

#include "ui/win32/wide_text.h"

namespace sys::win32 {
namespace {

constexpr DWORD kChunkBytes = 64 * 1024;

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    // Other processes may go on writing, renaming or deleting the file while we read it.
    const FileHandle file(CreateFileW(ui::win32::wideFromUtf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    std::string bytes;
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), chunk.data(), kChunkBytes, &read, nullptr)) return std::nullopt;
        if (read == 0) return bytes;
        bytes.append(chunk.data(), read);
    }
}

FileHandle createFileForWriting(const std::wstring& path) {
    return FileHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto portion = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kChunkBytes));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), portion, &written, nullptr) || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace sys::win32
