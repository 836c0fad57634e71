/*
 * Implements the file system interface through the wide-character system calls. Each UTF-8 path is
 * widened before a call, and each name or path the system returns is turned back into UTF-8.
 * Whole-file reads, writes and replacing moves go to the helpers from file_io.h, while rename,
 * remove, listing and the attribute queries call the system here. exists and fileSize share one
 * attribute lookup, which treats a directory as absent. No state is kept, so the calls may come in
 * any order.
 */
#include "sys/win32/win32_file_system.h"

#include <vector>

#include "common/win32/wide_text.h"
#include "sys/win32/file_io.h"
#include "sys/win32/file_time.h"
#include "sys/win32/handles.h"

namespace sys::win32 {
namespace {

std::wstring wide(const std::string& path) { return common::win32::wideFromUtf8(path); }

// Returns nothing both when the lookup fails and when the path is a directory, so callers cannot
// tell the two cases apart.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> fileAttributes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return data;
}

// The folder's own entries, which a pattern such as * lists too.
bool isFolderItself(std::wstring_view name) { return name == L"." || name == L".."; }

// True only for a bare drive root such as C:\, which is exactly three characters long.
bool isDriveRoot(std::wstring_view directory) {
    return directory.size() == 3 && directory[1] == L':' && directory[2] == L'\\';
}

}  // namespace

bool Win32FileSystem::exists(const std::string& path) { return fileAttributes(path).has_value(); }

bool Win32FileSystem::rename(const std::string& from, const std::string& to) {
    return MoveFileW(wide(from).c_str(), wide(to).c_str()) != FALSE;
}

bool Win32FileSystem::replace(const std::string& from, const std::string& to, WhenInUse whenInUse) {
    return moveReplacing(wide(from), wide(to), whenInUse == WhenInUse::WaitAMoment);
}

bool Win32FileSystem::remove(const std::string& path) {
    return DeleteFileW(wide(path).c_str()) != FALSE;
}

std::optional<std::string> Win32FileSystem::readFile(const std::string& path) {
    return readWholeFile(path);
}

bool Win32FileSystem::writeFile(const std::string& path, const std::string& bytes) {
    return replaceWholeFile(path, bytes);
}

std::optional<long long> Win32FileSystem::fileSize(const std::string& path) {
    const auto data = fileAttributes(path);
    if (!data) return std::nullopt;
    // The size arrives as two 32-bit halves: high 1 and low 5 give 4294967301.
    return static_cast<long long>((static_cast<ULONGLONG>(data->nFileSizeHigh) << 32) |
                                  data->nFileSizeLow);
}

std::vector<ListedFile> Win32FileSystem::listFiles(const std::string& pattern) {
    std::vector<ListedFile> listed;
    WIN32_FIND_DATAW entry{};
    // An invalid handle, as for a pattern that matches nothing, gives an empty list; folders are
    // listed like files, and only . and .. are skipped.
    const FindHandle search(FindFirstFileW(wide(pattern).c_str(), &entry));
    if (!search) return listed;
    do {
        if (isFolderItself(entry.cFileName)) continue;
        listed.push_back({common::win32::utf8FromWide(entry.cFileName),
                          unixSecondsFromFileTime(entry.ftLastWriteTime)});
    } while (FindNextFileW(search.get(), &entry));
    return listed;
}

std::string Win32FileSystem::currentDirectory() {
    // Asked with no buffer, the call returns the length including the terminator, e.g. 8 for
    // C:\Work; the second call returns 7, and the resize drops the terminator.
    std::wstring directory(GetCurrentDirectoryW(0, nullptr), L'\0');
    directory.resize(GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data()));
    if (directory.ends_with(L'\\') && !isDriveRoot(directory)) directory.pop_back();
    return common::win32::utf8FromWide(directory);
}

std::string Win32FileSystem::executablePath() {
    // The function truncates silently; a result that fills the buffer may have been cut.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        // A length equal to the buffer may be cut, so the buffer grows from MAX_PATH (260) to 520,
        // then 1040, until the result fits with room to spare.
        if (length < buffer.size()) return common::win32::utf8FromWide({buffer.data(), length});
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace sys::win32
