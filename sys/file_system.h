// Files, as the programs use them. Paths are UTF-8 text in Windows form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/file_store.h"

namespace sys {

// A file as a folder listing names it.
struct ListedFile {
    std::string name;  // as the system spells it, without the folder
    std::int64_t lastWriteUnixSeconds = 0;
};

// readFile and writeFile come from FileStore, so INI files can live wherever the files do.
class FileSystem : public common::FileStore {
public:
    virtual bool exists(const std::string& path) = 0;
    // Fails when a file of the new name exists or the file is in use, like the system's move.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    // Moves the file over an existing one in one step, so that the target's name always
    // holds one whole file, the former or the moved one. Fails when either is in use: at
    // once, or after waiting a moment for it to be let go. A caller that tries again on its
    // own schedule does not wait, so that the tries keep their pace and the window responds.
    enum class WhenInUse { WaitAMoment, FailAtOnce };
    virtual bool replace(const std::string& from, const std::string& to, WhenInUse whenInUse) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual std::optional<long long> fileSize(const std::string& path) = 0;
    // The entries of a folder whose names match the pattern's last part, which may hold the
    // wildcards * and ?, in the system's order; empty when the folder is missing.
    virtual std::vector<ListedFile> listFiles(const std::string& pattern) = 0;

    // Without a trailing separator, except at a drive's root ("C:\").
    virtual std::string currentDirectory() = 0;
    virtual std::string executablePath() = 0;
};

}  // namespace sys
