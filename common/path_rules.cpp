/*
 * Rewrites path and address strings with plain string searches. Files and directories are never
 * touched. A file name is whatever follows the last slash or backslash.
 */
#include "common/path_rules.h"

namespace common {
namespace {

// For "C:\a\b.ini" this is 5, the index after the last backslash. It is 0 when there is no
// separator.
std::size_t fileNameStart(std::string_view path) {
    const auto separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? 0 : separator + 1;
}

}  // namespace

std::string applyTargetPathRule(std::string_view target, std::string_view currentDirectory) {
    // No separator is added, so "\x.ini" with "C:\Data" gives "C:\Data\x.ini".
    if (target.starts_with('\\')) return std::string(currentDirectory) + std::string(target);
    return std::string(target);
}

std::string withExtension(std::string_view path, std::string_view extension) {
    const auto dot = path.rfind('.');
    // A dot inside a directory name is not an extension: "C:\a.b\f" with ".ini" gives
    // "C:\a.b\f.ini", while "x.txt" gives "x.ini".
    const bool hasExtension = dot != std::string_view::npos && dot >= fileNameStart(path);
    return std::string(hasExtension ? path.substr(0, dot) : path) + std::string(extension);
}

std::string fileNameOf(std::string_view path) {
    return std::string(path.substr(fileNameStart(path)));
}

std::string fileNameOfUrl(std::string_view url) {
    // The query or fragment is cut first, so a "/" inside it is not taken as a path separator.
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    if (scheme != std::string_view::npos) url.remove_prefix(scheme + 3);
    const auto slash = url.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(url.substr(slash + 1));
}

}  // namespace common
