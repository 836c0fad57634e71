// HTTP transfers (and local files named by file:// addresses), as the downloader makes them.
#pragma once

#include <string>

#include "sys/system_error.h"

namespace sys {

// Which proxy a transfer goes through.
struct HttpProxy {
    enum class Mode {
        Direct,  // no proxy
        Named,   // host and port below
        System,  // the user's own Internet settings
    };
    Mode mode = Mode::Direct;
    std::string host;
    int port = 0;

    static HttpProxy direct() { return {}; }
    static HttpProxy system() { return {Mode::System, {}, 0}; }
    static HttpProxy named(std::string proxyHost, int proxyPort) {
        return {Mode::Named, std::move(proxyHost), proxyPort};
    }
};

// The statuses that deliver a document: 2xx, less the 299 that the programs never took.
inline bool isSuccessStatus(int status) { return status >= 200 && status < 299; }

struct HttpResponse {
    int status = 0;    // final status after redirects; 200 for a local file that was read
    std::string body;  // raw bytes, exactly as received
};

// Connection failures, time-outs, malformed or unsupported addresses and redirect loops.
class HttpError : public SystemError {
public:
    using SystemError::SystemError;
};

inline constexpr char kPartialDownloadSuffix[] = ".part";

class Http {
public:
    virtual ~Http() = default;

    // GET: answers 300 to 302 are followed (a bounded number of times); connecting and
    // receiving time out after about 30 s. A server that closes without an answer, a
    // time-out or a redirect loop throws HttpError. An address without a scheme is fetched
    // over HTTP. A file:// address reads that local file: 200 with its bytes, or 404.
    virtual HttpResponse get(const std::string& url, const HttpProxy& proxy) = 0;

    // As get(), streaming the body into targetPath. The body grows in targetPath +
    // kPartialDownloadSuffix, where others can watch it; only a status from 200 to 298 then
    // replaces the target (atomically, by a rename); any other outcome leaves it as it was.
    // Returns the final status.
    virtual int download(const std::string& url, const HttpProxy& proxy,
                         const std::string& targetPath) = 0;
};

}  // namespace sys
