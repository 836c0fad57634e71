#include "sys/win32/temporary_file.h"

#include "sys/http.h"
#include "sys/http_errors.h"
#include "sys/win32/file_io.h"
#include "ui/win32/wide_text.h"

namespace sys::win32 {
namespace {

// In the target's own directory, so that putting the file in place is a rename on one volume.
std::wstring directoryOf(const std::wstring& path) {
    const auto separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) return L".";
    return path.substr(0, separator + 1);
}

[[noreturn]] void failWriting(const std::string& path, DWORD code) {
    throw HttpError(fileWriteErrorMessage(path, code));
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string& targetPath) : targetPath_(targetPath) {
    wchar_t name[MAX_PATH] = {};
    const std::wstring directory = directoryOf(ui::win32::wideFromUtf8(targetPath));
    if (GetTempFileNameW(directory.c_str(), L"zbt", 0, name) == 0) {
        failWriting(targetPath, GetLastError());
    }
    path_ = name;
    file_ = createFileForWriting(path_);
    if (!file_) {
        const DWORD code = GetLastError();
        DeleteFileW(path_.c_str());
        failWriting(targetPath, code);
    }
}

TemporaryFile::~TemporaryFile() {
    file_.reset();
    if (!placed_) DeleteFileW(path_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
    if (!writeAll(file_.get(), bytes)) failWriting(targetPath_, GetLastError());
}

void TemporaryFile::replaceTarget() {
    file_.reset();
    if (!MoveFileExW(path_.c_str(), ui::win32::wideFromUtf8(targetPath_).c_str(),
                     MOVEFILE_REPLACE_EXISTING)) {
        failWriting(targetPath_, GetLastError());
    }
    placed_ = true;
}

}  // namespace sys::win32
