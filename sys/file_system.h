// Files, as the programs use them. Paths are UTF-8 text in Windows form.
#pragma once

#include <optional>
#include <string>

#include "common/file_store.h"

namespace sys {

// readFile and writeFile come from FileStore, so INI files can live wherever the files do.
class FileSystem : public common::FileStore {
public:
    virtual bool exists(const std::string& path) = 0;
    // Fails when a file of the new name exists or the file is in use, like the system's move.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual bool remove(const std::string& path) = 0;
    virtual std::optional<long long> fileSize(const std::string& path) = 0;

    // Without a trailing separator, except at a drive's root ("C:\").
    virtual std::string currentDirectory() = 0;
    virtual std::string executablePath() = 0;
};

}  // namespace sys
