// Whole-file reads and writes through the system's wide-character file functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sys/win32/handles.h"

namespace sys::win32 {

// Empty when the file cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::string& path);

// Creates the file, or empties an existing one, for writing.
FileHandle createFileForWriting(const std::wstring& path);

bool writeAll(HANDLE file, std::string_view bytes);

}  // namespace sys::win32
