// Names from command lines and addresses turned into paths: the first line is a current
// directory or an extension, the rest a target path or an address.
#include <string>

#include "common/path_rules.h"
#include "fuzz/properties.h"

namespace {

// Both slash kinds separate path components here.
constexpr std::string_view kSeparators = "\\/";

// Example: "a\\b/c" should give "c", leaving "a\\b/" as the folder, which ends in a separator.
void requireFileNameOf(std::string_view path) {
    const std::string name = common::fileNameOf(path);
    fuzz::require(name.find_first_of(kSeparators) == std::string::npos,
                  "a file name has no separator");
    fuzz::require(path.ends_with(name), "a file name ends its path");
    const std::string_view folder = path.substr(0, path.size() - name.size());
    fuzz::require(folder.empty() || kSeparators.find(folder.back()) != std::string_view::npos,
                  "a file name is the whole last component");
}

void requireWithExtension(std::string_view path, std::string_view extension) {
    const std::string changed = common::withExtension(path, extension);
    fuzz::require(changed.ends_with(extension), "the new extension ends the path");
    // The folder is what precedes the file name, so a new extension may change only the file name.
    const std::string_view folder = path.substr(0, path.size() - common::fileNameOf(path).size());
    fuzz::require(changed.starts_with(folder), "a new extension keeps the folder");
    // An extension without dots or separators is replaced by itself.
    if (extension.starts_with('.') && extension.find_first_of(".\\/", 1) == std::string::npos) {
        fuzz::require(common::withExtension(changed, extension) == changed,
                      "giving a path the extension it has changes nothing");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = fuzz::textOf(data, size);
    const std::string_view first = fuzz::takeLine(rest);
    const std::string_view path = rest;

    // Example: first "C:\\dir" and path "\\x" must give "C:\\dir\\x"; any other path is returned
    // unchanged.
    const std::string target = common::applyTargetPathRule(path, first);
    fuzz::require(target == (path.starts_with('\\') ? std::string(first) + std::string(path)
                                                    : std::string(path)),
                  "only a target that begins with a backslash lies in the current directory");

    requireFileNameOf(path);
    requireWithExtension(path, first);

    // The URL file name must contain no "/", "?" or "#" and must appear as a substring of the
    // address.
    const std::string urlName = common::fileNameOfUrl(path);
    fuzz::require(urlName.find_first_of("/?#") == std::string::npos,
                  "an address's file name has no slash, query or fragment");
    fuzz::require(path.find(urlName) != std::string_view::npos,
                  "an address's file name is part of the address");
    return 0;
}
