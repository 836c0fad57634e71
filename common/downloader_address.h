// Addresses made from outside text (the data server's, the definition files' sources), checked
// and encoded before they join the downloader's command line, where each must stay one word
// that names a document to fetch and nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The schemes an address may have: local files only while the monitor takes its data from the
// local data directory.
enum class AllowedSchemes { Web, WebAndLocalFiles };

// The address as exactly one argument of the downloader: every byte at which its command line
// splits (0x00 to the space) and the double quote percent-encoded as %XX in upper-case hex;
// every other byte, '%' and the escapes already there included, kept. Nothing when the address
// is not http:// or https:// with a host, or, where allowed, file:// naming a drive of this
// computer; schemes in any case.
std::optional<std::string> downloaderArgument(std::string_view address, AllowedSchemes allowed);

}  // namespace common
