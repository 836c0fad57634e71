// One GET over the system's Internet functions (WinINet), redirects included.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sys/http.h"

namespace sys::win32 {

// Receives the final answer's body piece by piece, as it arrives.
using BodySink = std::function<void(std::string_view)>;

// Fetches an http or https address and returns the final status; throws HttpError.
int fetchOverInternet(const std::string& address, const HttpProxy& proxy, const BodySink& sink);

}  // namespace sys::win32
