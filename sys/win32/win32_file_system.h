// Files through the system's wide-character functions.
#pragma once

#include "sys/file_system.h"

namespace sys::win32 {

class Win32FileSystem final : public FileSystem {
public:
    // A directory is not a file: it does not exist for this test.
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool replace(const std::string& from, const std::string& to, WhenInUse whenInUse) override;
    bool remove(const std::string& path) override;
    std::optional<std::string> readFile(const std::string& path) override;
    bool writeFile(const std::string& path, const std::string& bytes) override;
    std::optional<long long> fileSize(const std::string& path) override;
    std::vector<ListedFile> listFiles(const std::string& pattern) override;
    std::string currentDirectory() override;
    std::string executablePath() override;
};

}  // namespace sys::win32
