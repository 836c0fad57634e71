#include "sys/win32/file_io.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "common/file_store.h"
#include "common/win32/wide_text.h"

namespace sys::win32 {
namespace {

constexpr DWORD kChunkBytes = 64 * 1024;

// Readers and writers of these small files hold them for milliseconds; a file held longer
// belongs to something that will not let go soon (an editor, a backup tool), and waiting
// any longer would only keep the user waiting.
constexpr ULONGLONG kInUsePatienceMs = 3000;
constexpr DWORD kInUsePauseMs = 20;

bool isInUse(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Runs `attempt` until it succeeds, fails for another reason than `inUse`, or the patience
// is spent. The last failure stays in GetLastError.
template <typename Attempt, typename InUse>
bool retryWhileInUse(Attempt attempt, InUse inUse) {
    const ULONGLONG deadline = GetTickCount64() + kInUsePatienceMs;
    for (;;) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        if (!inUse(error) || GetTickCount64() >= deadline) {
            SetLastError(error);
            return false;
        }
        Sleep(kInUsePauseMs);
    }
}

bool isFolder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isReadOnly(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

bool readOpenFile(HANDLE file, std::string& bytes) {
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, chunk.data(), kChunkBytes, &read, nullptr)) return false;
        if (read == 0) return true;
        bytes.append(chunk.data(), read);
    }
}

// Unique among the processes and threads writing beside the same target at once.
std::wstring temporaryBeside(const std::wstring& target) {
    static std::atomic<unsigned> counter{0};
    return target + common::win32::wideFromUtf8(".~" + std::to_string(GetCurrentProcessId()) + "-" +
                                                std::to_string(counter++) + ".tmp");
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
    const std::wstring widePath = common::win32::wideFromUtf8(path);
    if (isFolder(widePath)) return std::nullopt;
    std::string bytes;
    bool missing = false;
    const bool read = retryWhileInUse(
        [&] {
            // Other processes may go on renaming, replacing or deleting the file meanwhile.
            const FileHandle file(
                CreateFileW(widePath.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file) {
                const DWORD error = GetLastError();
                missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
                return false;
            }
            bytes.clear();
            return readOpenFile(file.get(), bytes);
        },
        isInUse);
    if (read) return bytes;
    if (missing) return std::nullopt;
    throw common::FileReadError(path);
}

bool moveReplacing(const std::wstring& from, const std::wstring& to, bool waitWhileInUse) {
    const auto move = [&] {
        return MoveFileExW(from.c_str(), to.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    };
    if (!waitWhileInUse) return move();
    // A target held without delete sharing refuses the move with "access denied", as does a
    // read-only one; only the first ends by itself.
    return retryWhileInUse(move, [&](DWORD error) {
        return isInUse(error) || (error == ERROR_ACCESS_DENIED && !isReadOnly(to));
    });
}

bool replaceWholeFile(const std::string& path, std::string_view bytes) {
    const std::wstring target = common::win32::wideFromUtf8(path);
    if (isFolder(target) || isReadOnly(target)) return false;
    const std::wstring temporary = temporaryBeside(target);
    bool complete = false;
    {
        const FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        complete = writeAll(file.get(), bytes) && FlushFileBuffers(file.get());
    }
    if (complete && moveReplacing(temporary, target)) return true;
    DeleteFileW(temporary.c_str());
    return false;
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
