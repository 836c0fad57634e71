// An INI settings or definition file, opened for each single read or write and released at
// once, like the system's profile-string functions. Names and values are UTF-8; the file
// holds code page 1250.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/file_store.h"
#include "common/ini_document.h"

namespace common {

// Carries the message the user sees in the standard error box.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::string& path)
        : std::runtime_error("Unable to write to " + path) {}
};

// The keys of one section as one read found them, each found at once: for reading many
// keys of a large file.
class IniSectionValues {
public:
    explicit IniSectionValues(IniDocument::Section section) : section_(std::move(section)) {}

    // A missing key gives the fallback.
    std::string readString(std::string_view key, std::string_view fallback) const;

private:
    IniDocument::Section section_;
};

// The keys of a file as one read found them, so that several keys read together come from
// one version of the file.
class IniValues {
public:
    explicit IniValues(IniDocument document) : document_(std::move(document)) {}

    // A missing section or key gives the fallback.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Anything that is not a whole integer gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    // Read as an integer; anything but zero is true.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;
    IniSectionValues section(std::string_view section) const;

private:
    std::optional<std::string> find(std::string_view section, std::string_view key) const;

    IniDocument document_;
};

// Keys to be written as one change of the file, in the order they were set.
class IniChanges {
public:
    IniChanges& setString(std::string_view section, std::string_view key, std::string_view value);
    IniChanges& setInteger(std::string_view section, std::string_view key, int value);
    IniChanges& setBool(std::string_view section, std::string_view key, bool value);

private:
    friend class IniFile;
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

class IniFile {
public:
    explicit IniFile(std::string path, FileStore& files = diskFiles())
        : path_(std::move(path)), files_(files) {}

    const std::string& path() const { return path_; }

    // One read of the whole file; a missing file has no keys. A file that exists but cannot
    // be read throws FileReadError rather than passing for an empty one.
    IniValues read() const;

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
        return read().readString(section, key, fallback);
    }
    int readInteger(std::string_view section, std::string_view key, int fallback) const {
        return read().readInteger(section, key, fallback);
    }
    bool readBool(std::string_view section, std::string_view key, bool fallback) const {
        return read().readBool(section, key, fallback);
    }

    // The file is updated at once and as a whole: every change or none. A file that cannot
    // be written throws IniWriteError and keeps its former content.
    void write(const IniChanges& changes);
    void writeString(std::string_view section, std::string_view key, std::string_view value) {
        write(IniChanges().setString(section, key, value));
    }
    void writeInteger(std::string_view section, std::string_view key, int value) {
        write(IniChanges().setInteger(section, key, value));
    }
    void writeBool(std::string_view section, std::string_view key, bool value) {
        write(IniChanges().setBool(section, key, value));
    }

private:
    IniDocument load() const;

    std::string path_;
    FileStore& files_;
};

}  // namespace common
