// The Czech texts of failed transfers, as the user reads them in the error box.
#pragma once

#include <string>
#include <string_view>

namespace sys {

// A failure the system's Internet functions report by `code` while talking to the server at
// `host` and `port`; codes without a text of their own are named by number.
std::string connectionErrorMessage(unsigned long code, std::string_view host, int port);
std::string invalidAddressMessage(std::string_view address);
std::string tooManyRedirectsMessage(std::string_view address);
// A downloaded file that cannot be written or put in place; `code` is the system's error.
std::string fileWriteErrorMessage(std::string_view path, unsigned long code);

}  // namespace sys
