#include "sys/fake/memory_file_system.h"

#include <algorithm>
#include <cctype>

namespace sys::fake {

std::string MemoryFileSystem::key(const std::string& path) {
    std::string folded = path;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

std::optional<std::string> MemoryFileSystem::readFile(const std::string& path) {
    const auto found = files_.find(key(path));
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

bool MemoryFileSystem::writeFile(const std::string& path, const std::string& bytes) {
    if (isLocked(path) || readOnly_.contains(key(path))) return false;
    files_[key(path)] = bytes;
    return true;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    if (!exists(from) || exists(to) || isLocked(from) || isLocked(to)) return false;
    files_[key(to)] = std::move(files_[key(from)]);
    files_.erase(key(from));
    return true;
}

bool MemoryFileSystem::remove(const std::string& path) {
    if (isLocked(path)) return false;
    return files_.erase(key(path)) > 0;
}

std::optional<long long> MemoryFileSystem::fileSize(const std::string& path) {
    const auto found = files_.find(key(path));
    if (found == files_.end()) return std::nullopt;
    return static_cast<long long>(found->second.size());
}

}  // namespace sys::fake
