#include "sys/win32/temporary_file.h"

#include "common/win32/wide_text.h"
#include "sys/http.h"
#include "sys/http_errors.h"
#include "sys/win32/file_io.h"

namespace sys::win32 {
namespace {

[[noreturn]] void failWriting(const std::string& path, DWORD code) {
    throw HttpError(fileWriteErrorMessage(path, code));
}

}  // namespace

// Beside the target, so that putting the file in place is a rename on one volume, and under
// a name the monitor can watch the download's progress by.
TemporaryFile::TemporaryFile(const std::string& targetPath)
    : targetPath_(targetPath),
      path_(common::win32::wideFromUtf8(targetPath + kPartialDownloadSuffix)),
      file_(createFileForWriting(path_)) {
    // Not removed: it may be another download's of the same target, still in progress.
    if (!file_) failWriting(targetPath, GetLastError());
}

TemporaryFile::~TemporaryFile() {
    file_.reset();
    if (!placed_) DeleteFileW(path_.c_str());
}

void TemporaryFile::write(std::string_view bytes) {
    if (!writeAll(file_.get(), bytes)) failWriting(targetPath_, GetLastError());
}

void TemporaryFile::replaceTarget() {
    if (!FlushFileBuffers(file_.get())) failWriting(targetPath_, GetLastError());
    file_.reset();
    if (!moveReplacing(path_, common::win32::wideFromUtf8(targetPath_))) {
        failWriting(targetPath_, GetLastError());
    }
    placed_ = true;
}

}  // namespace sys::win32
