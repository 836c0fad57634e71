// Whole-file reads and writes, so that file formats can be handled apart from where the
// bytes are kept: on disk in the programs, in memory in the unit tests.
#pragma once

#include <optional>
#include <string>

namespace common {

class FileStore {
public:
    virtual ~FileStore() = default;

    // Nothing when the file is missing or cannot be read (a directory, say).
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // Creates or empties the file and writes the bytes; false when that fails.
    virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
};

// Files on the local disk; paths are UTF-8.
FileStore& diskFiles();

}  // namespace common
