// Whole-file reads and writes through the system's wide-character file functions, safe
// against the other processes that use the same files at the same time: several downloaders
// share gorlan.ini, and the monitor reads what they write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sys/win32/handles.h"

namespace sys::win32 {

// Nothing when the file is missing or is a folder. A file held by another process is waited
// for a short while; one that still cannot be read throws common::FileReadError.
std::optional<std::string> readWholeFile(const std::string& path);

// Writes the bytes to a new file beside the target, forces them to the disk and only then
// moves that file over the target, so the target never holds a part of either version.
// False when any step fails; the target is then as it was and nothing is left beside it.
bool replaceWholeFile(const std::string& path, std::string_view bytes);

// Moves `from` over `to` in one step that reaches the disk before it returns, waiting a
// short while for a file another process holds unless told not to. Leaves the reason in
// GetLastError.
bool moveReplacing(const std::wstring& from, const std::wstring& to, bool waitWhileInUse = true);

// Creates the file, or empties an existing one, for writing.
FileHandle createFileForWriting(const std::wstring& path);

bool writeAll(HANDLE file, std::string_view bytes);

}  // namespace sys::win32
