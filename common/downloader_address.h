// Addresses made from outside text (the data server's, the definition files' sources), checked
// and encoded before they join the downloader's command line, where each must stay one word
// that names a document to fetch and nothing else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace common {

// The scheme an address names, as written: the ASCII letters, digits, "+", "-" and "." from
// its start up to "://", the first a letter. Empty when the address names none, as
// "meteo.example.cz/x.txt", "file:x" and "C:\x" do. The downloader reads addresses so
// (sys::schemeOf) and fetches one that names no scheme over HTTP.
std::string_view schemeNamedBy(std::string_view address);

// The address of a web page: an http:// or https:// address (schemes in any case) with a host,
// as it is; an address that names no scheme but begins with a host name (ASCII letters,
// digits, "-", "_" and "."), a port of digits if any, and then ends or goes on with "/", "?"
// or "#", with "http://" in front, as the downloader takes it. Nothing for anything else, so
// that no path, drive, network path or other scheme ("/x", "//x", "C:\x", "\\host\share",
// "file:x", "javascript:...", "") is taken for a host.
std::optional<std::string> webPageAddress(std::string_view address);

// The schemes an address may have: local files only while the monitor takes its data from the
// local data directory.
enum class AllowedSchemes { Web, WebAndLocalFiles };

// The address as exactly one argument of the downloader: the web page's address above or,
// where allowed, a file:// address naming a drive of this computer (scheme in any case), with
// every byte at which its command line splits (0x00 to the space) and the double quote
// percent-encoded as %XX in upper-case hex; every other byte, '%' and the escapes already
// there included, kept. Nothing for any other address.
std::optional<std::string> downloaderArgument(std::string_view address, AllowedSchemes allowed);

}  // namespace common
