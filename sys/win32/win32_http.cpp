/*
 * Serves get and download from one fetch routine that hands each received chunk to a sink. get
 * appends the chunks to the response body, while download writes them to a temporary file that
 * takes the target's place only when the status counts as success. Addresses with the file scheme
 * are read from disk instead.
 */
#include "sys/win32/win32_http.h"

#include "sys/http_address.h"
#include "sys/win32/file_io.h"
#include "sys/win32/internet_transfer.h"
#include "sys/win32/temporary_file.h"

namespace sys::win32 {
namespace {

constexpr int kFound = 200;
constexpr int kNotFound = 404;

int fetch(const std::string& url, const HttpProxy& proxy, const BodySink& sink) {
    if (schemeOf(url) != "file") return fetchOverInternet(url, proxy, sink);
    const auto bytes = readWholeFile(localPathOfFileAddress(url));
    // A file address yields the whole file as one chunk with 200, or 404 when it cannot be read;
    // the proxy is unused in that case.
    if (!bytes) return kNotFound;
    sink(*bytes);
    return kFound;
}

}  // namespace

HttpResponse Win32Http::get(const std::string& url, const HttpProxy& proxy) {
    HttpResponse response;
    response.status = fetch(url, proxy, [&](std::string_view chunk) { response.body += chunk; });
    return response;
}

int Win32Http::download(const std::string& url, const HttpProxy& proxy,
                        const std::string& targetPath) {
    TemporaryFile file(targetPath);
    const int status = fetch(url, proxy, [&](std::string_view chunk) { file.write(chunk); });
    if (isSuccessStatus(status)) file.replaceTarget();
    return status;
}

}  // namespace sys::win32
