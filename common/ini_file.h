// An INI settings or definition file, opened for each single read or write and released at
// once, like the system's profile-string functions. Names and values are UTF-8; the file
// holds code page 1250.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/file_store.h"

namespace common {

// Carries the message the user sees in the standard error box.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& path)
        : std::runtime_error("Unable to write to " + path) {}
};

class IniFile {
public:
    explicit IniFile(std::string path, FileStore& files = diskFiles())
        : path_(std::move(path)), files_(files) {}

    const std::string& path() const { return path_; }

    // A missing or unreadable file, section or key gives the fallback.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Anything that is not a whole integer gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // Read as an integer; anything but zero is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    // Each write updates the file at once; a file that cannot be written throws IniWriteError.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);

private:
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    std::string path_;
    FileStore& files_;
};

}  // namespace common
