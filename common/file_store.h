// Whole-file reads and writes, so that file formats can be handled apart from where the
// bytes are kept: on disk in the programs, in memory in the unit tests.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace common {

// A file that is there but could not be read, typically because another process keeps it
// open for longer than a reader waits. The caller must not carry on as if the file were
// missing: defaults taken in place of a user's settings would be acted on, and written back.
class FileReadError : public std::runtime_error {
public:
    explicit FileReadError(const std::string& path)
        : std::runtime_error("Nelze přečíst soubor " + path) {}
};

class FileStore {
public:
    virtual ~FileStore() = default;

    // Nothing when the file is missing (or is a folder); throws FileReadError when it exists
    // but cannot be read.
    virtual std::optional<std::string> readFile(const std::string& path) = 0;
    // Replaces the whole file at once: a reader, or the file after a crash, sees either the
    // former content or the new one, never a part. False when that fails; the former file
    // then stays exactly as it was.
    virtual bool writeFile(const std::string& path, const std::string& bytes) = 0;
};

// Files on the local disk; paths are UTF-8.
FileStore& diskFiles();

}  // namespace common
