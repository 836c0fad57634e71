// A file beside a target that receives a download and takes the target's place only once the
// transfer has succeeded; otherwise it disappears and the target stays as it was.
#pragma once

#include <string>
#include <string_view>

#include "sys/win32/handles.h"

namespace sys::win32 {

class TemporaryFile {
public:
    // Throws HttpError when no file can be created in the target's directory.
    explicit TemporaryFile(const std::string& targetPath);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Both throw HttpError.
    void write(std::string_view bytes);
    void replaceTarget();

private:
    std::string targetPath_;
    std::wstring path_;
    FileHandle file_;
    bool placed_ = false;
};

}  // namespace sys::win32
