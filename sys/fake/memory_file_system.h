// Files in memory for unit tests, with the system's rules: paths compare without regard to
// case but keep the spelling they were created with, and a rename fails when the new name is
// taken or a file is in use.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "sys/file_system.h"

namespace sys::fake {

class MemoryFileSystem final : public FileSystem {
public:
    std::optional<std::string> readFile(const std::string& path) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    bool exists(const std::string& path) override { return files_.contains(key(path)); }
    bool rename(const std::string& from, const std::string& to) override;
    // Time does not pass here: a file in use stays in use whether or not the move waits.
    bool replace(const std::string& from, const std::string& to, WhenInUse) override;
    bool remove(const std::string& path) override;
    std::optional<long long> fileSize(const std::string& path) override;
    std::vector<ListedFile> listFiles(const std::string& pattern) override;
    std::string currentDirectory() override { return workingDirectory; }
    std::string executablePath() override { return executable; }

    // A file in use by another process: it can be read, but not written, moved or removed.
    void lock(const std::string& path) { locked_.insert(key(path)); }
    void unlock(const std::string& path) {
        locked_.erase(key(path));
        unreadable_.erase(key(path));
    }
    // A file held by a process that shares it with nobody, for longer than a reader waits.
    void lockAgainstReading(const std::string& path) {
        lock(path);
        unreadable_.insert(key(path));
    }
    // A path that cannot be written, as in a read-only folder.
    void makeReadOnly(const std::string& path) { readOnly_.insert(key(path)); }

    // The disk as a process leaves it when it is killed after that many more changes (writes,
    // renames, replaces, removals): every later change fails and changes nothing.
    void stopChangesAfter(int changes) { changesLeft_ = changes; }
    void allowChanges() { changesLeft_.reset(); }

    // How often the file has been read, for tests that a reader does not read it per key.
    int reads(const std::string& path) const {
        const auto found = reads_.find(key(path));
        return found == reads_.end() ? 0 : found->second;
    }

    std::string workingDirectory = "C:\\Zorbit2";
    std::string executable = "C:\\Zorbit2\\gorlan.exe";
    // The moment, in seconds since 1970, that every write stamps on its file; a move keeps
    // the stamp, as the system's does.
    std::int64_t writeTime = 0;

private:
    struct File {
        std::string path;  // as spelled when created
        std::string bytes;
        std::int64_t lastWrite = 0;
    };

    static std::string key(const std::string& path);
    bool isLocked(const std::string& path) const { return locked_.contains(key(path)); }
    // Counts one change against stopChangesAfter; false once none is left.
    bool mayChange();

    std::map<std::string, File> files_;
    std::map<std::string, int> reads_;
    std::set<std::string> locked_;
    std::set<std::string> unreadable_;
    std::optional<int> changesLeft_;
    std::set<std::string> readOnly_;
};

}  // namespace sys::fake
