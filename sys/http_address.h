// Addresses as the downloader is given them, turned into what a transfer needs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sys {

// The scheme before "://" (common::schemeNamedBy, which the monitor checks addresses by), in
// lower case; empty when the address names none.
std::string schemeOf(std::string_view address);

// The address as it goes to a web server: "http://" in front when it names no scheme, no
// fragment, and blanks, controls and letters beyond ASCII percent-encoded. Letters are
// encoded in code page 1250, the form the servers read.
std::string webAddress(std::string_view address);

// The byte that the %-escape at `at` stands for (two hexadecimal digits after the "%");
// nothing when no escape begins there.
std::optional<char> escapedByte(std::string_view text, std::size_t at);

// The local path, in Windows form, that a file:// address names. Percent escapes are UTF-8;
// a host before the path makes it a network path ("file://server/share" is
// "\\server\share").
std::string localPathOfFileAddress(std::string_view address);

}  // namespace sys
