// HTTP and HTTPS through the system's Internet functions, and local files named by file://.
#pragma once

#include "sys/http.h"

namespace sys::win32 {

// Transfers do not process window messages while they wait.
class Win32Http final : public Http {
public:
    HttpResponse get(const std::string& url, const HttpProxy& proxy) override;
    // A file that cannot be written or put in place also throws HttpError.
    int download(const std::string& url, const HttpProxy& proxy,
                 const std::string& targetPath) override;
};

}  // namespace sys::win32
