/*
 * Keeps every file in one map keyed by its path folded to lower case, with the created spelling
 * stored beside the bytes and stamp. Each change first passes the checks for locked, read-only or
 * missing paths, and only then uses up one of the changes stopChangesAfter allows. A refused
 * change therefore never costs one. Listing matches the folded pattern against the files in
 * exactly the pattern's folder.
 */
#include "sys/fake/memory_file_system.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace sys::fake {
namespace {

// Both texts folded to one case; * matches any run of characters, ? any one.
bool matchesWildcards(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        // The star tries every tail of the name, the empty one included. For example, "*.txt"
        // against "a.txt" succeeds after skipping one character.
        for (std::size_t skipped = 0; skipped <= name.size(); ++skipped)
            if (matchesWildcards(name.substr(skipped), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty() || (pattern.front() != '?' && pattern.front() != name.front())) return false;
    return matchesWildcards(name.substr(1), pattern.substr(1));
}

// The folder part, with its closing separator, and the name after it.
std::pair<std::string_view, std::string_view> splitFolder(std::string_view path) {
    // rfind gives npos when there is no backslash, and npos + 1 wraps to 0. So "c:\dir\a.txt"
    // splits into "c:\dir\" and "a.txt", while "a.txt" splits into "" and "a.txt".
    const std::size_t separator = path.rfind('\\') + 1;  // 0 when there is none
    return {path.substr(0, separator), path.substr(separator)};
}

}  // namespace

std::string MemoryFileSystem::key(const std::string& path) {
    std::string folded = path;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

std::optional<std::string> MemoryFileSystem::readFile(const std::string& path) {
    // Counted before the lookup, so reads of missing files count too.
    ++reads_[key(path)];
    const auto found = files_.find(key(path));
    if (found == files_.end()) return std::nullopt;
    // A file locked against reading throws only if it exists; a missing path gives nullopt first.
    if (unreadable_.contains(key(path))) throw common::FileReadError(path);
    return found->second.bytes;
}

bool MemoryFileSystem::mayChange() {
    if (!changesLeft_) return true;
    if (*changesLeft_ == 0) return false;
    --*changesLeft_;
    return true;
}

bool MemoryFileSystem::writeFile(const std::string& path, const std::string& bytes) {
    if (isLocked(path) || readOnly_.contains(key(path)) || !mayChange()) return false;
    // Writing over a file keeps the name it was created with.
    File& file = files_.try_emplace(key(path), File{path, {}, 0}).first->second;
    file.bytes = bytes;
    file.lastWrite = writeTime;
    return true;
}

bool MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    return !exists(to) && replace(from, to, WhenInUse::FailAtOnce);
}

bool MemoryFileSystem::replace(const std::string& from, const std::string& to, WhenInUse) {
    if (!exists(from) || isLocked(from) || isLocked(to) || !mayChange()) return false;
    // The moved file keeps its bytes and write stamp but takes the spelling of `to`, replacing any
    // file already there.
    File moved = std::move(files_.at(key(from)));
    files_.erase(key(from));
    moved.path = to;
    files_.insert_or_assign(key(to), std::move(moved));
    return true;
}

bool MemoryFileSystem::remove(const std::string& path) {
    if (isLocked(path) || !exists(path) || !mayChange()) return false;
    return files_.erase(key(path)) > 0;
}

std::optional<long long> MemoryFileSystem::fileSize(const std::string& path) {
    const auto found = files_.find(key(path));
    if (found == files_.end()) return std::nullopt;
    return static_cast<long long>(found->second.bytes.size());
}

std::vector<ListedFile> MemoryFileSystem::listFiles(const std::string& pattern) {
    const std::string foldedPattern = key(pattern);
    const auto [folder, namePattern] = splitFolder(foldedPattern);
    std::vector<ListedFile> listed;
    for (const auto& [folded, file] : files_) {
        const auto [fileFolder, name] = splitFolder(folded);
        // Only files directly in the folder match, not those in folders below it. Names are
        // reported in the spelling they were created with.
        if (fileFolder == folder && matchesWildcards(name, namePattern))
            listed.push_back({std::string(splitFolder(file.path).second), file.lastWrite});
    }
    return listed;
}

}  // namespace sys::fake
