// Addresses from outside text made into one argument of the downloader's command line: it
// stays one word, the downloader reads it as a web address (or a local file's where allowed),
// and the server decodes it to what the text said.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/cp1250.h"
#include "common/downloader_address.h"
#include "fuzz/properties.h"
#include "sys/http_address.h"

namespace {

using common::AllowedSchemes;

// localFiles says whether the argument came from the call that allows file addresses, which
// decides whether "file" is an accepted scheme below.
void requireOneArgument(std::string_view address, const std::string& argument, bool localFiles) {
    // Bytes up to the blank cover spaces and control characters; with quotes also absent, the
    // command line splitter has nothing to cut or strip inside the argument.
    fuzz::require(
        std::none_of(argument.begin(), argument.end(),
                     [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"'; }),
        "an argument holds no blank, control or quote");
    // A program word is put in front so that the argument is checked as a later word of a line,
    // the position the downloader reads it from.
    fuzz::require(common::splitCommandLine("gorlan.exe " + argument) ==
                      std::vector<std::string>{"gorlan.exe", argument},
                  "an argument is one word of the command line");

    // What the downloader makes of it (sys/http_address.h).
    const std::string addressScheme = sys::schemeOf(address);
    const std::string scheme = sys::schemeOf(argument);
    const std::string added = addressScheme.empty() ? "http://" : "";
    fuzz::require(scheme == (addressScheme.empty() ? "http" : addressScheme),
                  "an argument names the address's scheme, http when it names none");
    fuzz::require(fuzz::percentDecoded(argument) == added + fuzz::percentDecoded(address),
                  "the server decodes the argument to what the address says");
    fuzz::require(scheme == "http" || scheme == "https" || (localFiles && scheme == "file"),
                  "an argument is a web address, or a local file's where allowed");
    const std::string_view rest = std::string_view(argument).substr(scheme.size() + 3);
    if (scheme == "file") {
        const std::string path = sys::localPathOfFileAddress(argument);
        fuzz::require(path.size() >= 2 && common::isAsciiLetter(path[0]) && path[1] == ':',
                      "a local file's address names a drive of this computer, no network path");
    } else {
        // A rest that starts with a slash, query or fragment mark would have an empty host.
        fuzz::require(!rest.empty() && rest.find_first_of("/?#") != 0,
                      "a web address names a host");
    }
    if (addressScheme.empty()) {
        // The host runs to the first port, path, query or fragment mark, or to the end when there
        // is none.
        const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
        fuzz::require(std::all_of(host.begin(), host.end(),
                                  [](char c) {
                                      return common::isAsciiLetter(c) || (c >= '0' && c <= '9') ||
                                             c == '-' || c == '_' || c == '.';
                                  }),
                      "an address without a scheme begins with a host name");
    }
}

}  // namespace

// Every input is tried with both sets of allowed schemes, so that the results of the two can be
// compared.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address = fuzz::textOf(data, size);
    const std::optional<std::string> web = common::downloaderArgument(address, AllowedSchemes::Web);
    const std::optional<std::string> local =
        common::downloaderArgument(address, AllowedSchemes::WebAndLocalFiles);
    if (web) {
        requireOneArgument(address, *web, false);
        // Compared as optionals: when the web-only call gives an argument, the call that also
        // allows local files must give the same one.
        fuzz::require(local == web, "what is allowed on the web is allowed with local files too");
    }
    if (local) requireOneArgument(address, *local, true);
    // webPageAddress and the web-only argument must accept and refuse the same inputs.
    fuzz::require(common::webPageAddress(address).has_value() == web.has_value(),
                  "the downloader is given exactly the web pages' addresses");
    return 0;
}
