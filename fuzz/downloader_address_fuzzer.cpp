// Addresses from outside text made into one argument of the downloader's command line: it
// stays one word, and the server decodes it to what the text said.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/cp1250.h"
#include "common/downloader_address.h"
#include "fuzz/properties.h"

namespace {

using common::AllowedSchemes;

bool startsWithSchemeOf(std::string_view argument, std::string_view scheme) {
    return argument.size() > scheme.size() &&
           common::equalsIgnoringCase(argument.substr(0, scheme.size()), scheme);
}

void requireOneArgument(std::string_view address, const std::string& argument, bool localFiles) {
    fuzz::require(
        std::none_of(argument.begin(), argument.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; }),
        "an argument holds no blank, control or quote");
    fuzz::require(common::splitCommandLine("gorlan.exe " + argument) ==
                      std::vector<std::string>{"gorlan.exe", argument},
                  "an argument is one word of the command line");
    fuzz::require(fuzz::percentDecoded(argument) == fuzz::percentDecoded(address),
                  "the server decodes the argument to what the address says");
    fuzz::require(startsWithSchemeOf(argument, "http://") ||
                      startsWithSchemeOf(argument, "https://") ||
                      (localFiles && startsWithSchemeOf(argument, "file://")),
                  "an argument is a web address, or a local file's where allowed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address = fuzz::textOf(data, size);
    const std::optional<std::string> web = common::downloaderArgument(address, AllowedSchemes::Web);
    const std::optional<std::string> local =
        common::downloaderArgument(address, AllowedSchemes::WebAndLocalFiles);
    if (web) {
        requireOneArgument(address, *web, false);
        fuzz::require(local == web, "what is allowed on the web is allowed with local files too");
    }
    if (local) requireOneArgument(address, *local, true);
    return 0;
}
