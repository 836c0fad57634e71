// How the programs turn the names on their command lines into file paths (Windows form).
#pragma once

#include <string>
#include <string_view>

namespace common {

// A target that begins with a backslash names a file in the current directory rather than in
// the drive's root; any other target is used unchanged.
std::string applyTargetPathRule(std::string_view target, std::string_view currentDirectory);

// The path with the extension of its file name (from the last dot) replaced by `extension`
// (given with its dot), or with `extension` appended when the name has none.
std::string withExtension(std::string_view path, std::string_view extension);

// The last component of a path.
std::string fileNameOf(std::string_view path);

// The last segment of a web address's path, without query or fragment.
std::string fileNameOfUrl(std::string_view url);

}  // namespace common
