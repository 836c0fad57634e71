/*
 * Performs one HTTP GET through WinINet and follows redirects itself. fetchOverInternet loops:
 * crack splits the current address into a Target, and the session is opened once with the proxy
 * setting. Each round then opens its own connection and request and reads the status. It either
 * streams the body to the sink and returns, or resolves the Location header against the current
 * address and goes round again. Every failure goes through fail, which throws HttpError naming the
 * proxy when name lookup or connecting failed, and the server otherwise.
 */
#include "sys/win32/internet_transfer.h"

#include <optional>
#include <vector>

#include "common/win32/wide_text.h"
#include "sys/http_address.h"
#include "sys/http_errors.h"
#include "sys/win32/handles.h"

namespace sys::win32 {
namespace {

using common::win32::utf8FromWide;
using common::win32::wideFromUtf8;

// Used as the connect, send and receive limit on each handle, and as the length failAfterWaiting
// compares a failed wait against.
constexpr DWORD kTimeoutMs = 30'000;
constexpr ULONGLONG kTimeoutSlackMs = 1'000;
// Ten redirects are followed; an eleventh redirect answer throws.
constexpr int kMaxRedirects = 10;
constexpr DWORD kChunkBytes = 64 * 1024;
constexpr wchar_t kUserAgent[] = L"Gorlan";
// Every request bypasses the cache, sends no cookies and shows no dialog. Redirects are not
// followed automatically, so fetchOverInternet can count each hop and resolve it itself.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_PRAGMA_NOCACHE |
                                INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT |
                                INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;

struct Server {
    std::string host;
    int port = 0;
};

// One address taken apart, in the pieces the system's functions want.
struct Target {
    Server server;
    // Where the connection goes: the server itself, or the named proxy in front of it.
    Server firstHop;
    bool secure = false;
    std::wstring host, user, password, object;
};

// Name and connect failures concern the first hop, which is the proxy when one is named; other
// codes concern the target server. Example: with a named proxy p:8080 whose name cannot be
// resolved, the message names p and 8080.
[[noreturn]] void fail(const Target& target, DWORD code) {
    const bool firstHopFailed =
        code == ERROR_INTERNET_NAME_NOT_RESOLVED || code == ERROR_INTERNET_CANNOT_CONNECT;
    const Server& named = firstHopFailed ? target.firstHop : target.server;
    throw HttpError(connectionErrorMessage(code, named.host, named.port));
}

// Wine reports a time-out as an aborted connection: a failure that took the whole time-out
// is reported as what it is.
[[noreturn]] void failAfterWaiting(const Target& target, ULONGLONG startedAt) {
    const DWORD code = GetLastError();
    // Example: an abort after 29,200 ms gives 29,200 + 1,000 >= 30,000, so it is reported as a
    // time-out; an abort after 5,000 ms keeps its own code.
    const bool waitedOut = GetTickCount64() - startedAt + kTimeoutSlackMs >= kTimeoutMs;
    fail(target,
         code == ERROR_INTERNET_CONNECTION_ABORTED && waitedOut ? ERROR_INTERNET_TIMEOUT : code);
}

// Throws HttpError for an address that cannot be parsed, has no host, or uses a scheme other than
// http or https.
Target crack(const std::string& address, const HttpProxy& proxy) {
    const std::wstring wide = common::win32::wideFromUtf8(address);
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // A length of 1 asks for pointers into the address itself.
    parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
    parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
    if (!InternetCrackUrlW(wide.c_str(), 0, 0, &parts) || parts.dwHostNameLength == 0 ||
        (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS)) {
        throw HttpError(invalidAddressMessage(address));
    }
    // WinINet leaves the pointer null for a part the address lacks, which becomes an empty string
    // here.
    const auto piece = [](const wchar_t* start, DWORD length) {
        return start == nullptr ? std::wstring() : std::wstring(start, length);
    };
    Target target;
    target.host = piece(parts.lpszHostName, parts.dwHostNameLength);
    target.server = {common::win32::utf8FromWide(target.host), parts.nPort};
    target.firstHop =
        proxy.mode == HttpProxy::Mode::Named ? Server{proxy.host, proxy.port} : target.server;
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    target.user = piece(parts.lpszUserName, parts.dwUserNameLength);
    target.password = piece(parts.lpszPassword, parts.dwPasswordLength);
    target.object = piece(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (target.object.empty()) target.object = L"/";
    target.object += piece(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    return target;
}

// A Named proxy is given to WinINet as host:port and System uses the system's configured proxy;
// any other mode connects directly. The target only names the failure if the session cannot be
// opened.
InternetHandle openSession(const HttpProxy& proxy, const Target& firstTarget) {
    DWORD access = INTERNET_OPEN_TYPE_DIRECT;
    std::wstring proxyName;
    if (proxy.mode == HttpProxy::Mode::Named) {
        access = INTERNET_OPEN_TYPE_PROXY;
        proxyName = common::win32::wideFromUtf8(proxy.host + ":" + std::to_string(proxy.port));
    } else if (proxy.mode == HttpProxy::Mode::System) {
        access = INTERNET_OPEN_TYPE_PRECONFIG;
    }
    InternetHandle session(InternetOpenW(
        kUserAgent, access, proxyName.empty() ? nullptr : proxyName.c_str(), nullptr, 0));
    if (!session) fail(firstTarget, GetLastError());
    return session;
}

// Set on each connection and request: Wine ignores time-outs set on the session. Wine does not
// bound the TCP connect itself either; a host that never answers it fails after the system's own
// retries, about two minutes.
void limitWaiting(HINTERNET handle, const Target& target) {
    DWORD timeout = kTimeoutMs;
    for (const DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                               INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        if (!InternetSetOptionW(handle, option, &timeout, sizeof(timeout))) {
            fail(target, GetLastError());
        }
    }
}

// User and password taken from the address are passed only when non-empty, and null otherwise.
InternetHandle connect(HINTERNET session, const Target& target) {
    const auto orNull = [](const std::wstring& text) {
        return text.empty() ? nullptr : text.c_str();
    };
    InternetHandle connection(InternetConnectW(
        session, target.host.c_str(), static_cast<INTERNET_PORT>(target.server.port),
        orNull(target.user), orNull(target.password), INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) fail(target, GetLastError());
    limitWaiting(connection.get(), target);
    return connection;
}

InternetHandle send(HINTERNET connection, const Target& target) {
    // https addresses add INTERNET_FLAG_SECURE, so the request goes over TLS on the same
    // connection handle.
    const DWORD flags = kRequestFlags | (target.secure ? INTERNET_FLAG_SECURE : 0);
    InternetHandle request(HttpOpenRequestW(connection, L"GET", target.object.c_str(), nullptr,
                                            nullptr, nullptr, flags, 0));
    if (!request) fail(target, GetLastError());
    limitWaiting(request.get(), target);
    // Timing starts after the limits are set, so failAfterWaiting measures only sending and
    // waiting for the answer's headers.
    const ULONGLONG startedAt = GetTickCount64();
    if (!HttpSendRequestW(request.get(), nullptr, 0, nullptr, 0)) {
        failAfterWaiting(target, startedAt);
    }
    return request;
}

// Status 0 is what the system reports when the server closed without answering.
DWORD statusOf(HINTERNET request, const Target& target) {
    DWORD status = 0;
    DWORD size = sizeof(status);
    if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr) ||
        status == 0) {
        fail(target, ERROR_HTTP_INVALID_SERVER_RESPONSE);
    }
    return status;
}

// Starts with 1024 wide characters; on ERROR_INSUFFICIENT_BUFFER, size holds the bytes needed, so
// the buffer grows to that many characters plus one and the query repeats. Gives nullopt when the
// answer has no Location, so the caller reads that redirect answer's body as the result.
std::optional<std::wstring> locationOf(HINTERNET request) {
    std::vector<wchar_t> buffer(1024);
    for (;;) {
        auto size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (HttpQueryInfoW(request, HTTP_QUERY_LOCATION, buffer.data(), &size, nullptr)) {
            return std::wstring(buffer.data(), size / sizeof(wchar_t));
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
        buffer.resize(size / sizeof(wchar_t) + 1);
    }
}

// Joins a relative Location onto the current address, growing the buffer the same way locationOf
// does; ICU_NO_ENCODE keeps the characters as the server sent them. Any other failure is reported
// as an invalid address naming the Location.
std::string resolve(const std::string& base, const std::wstring& location) {
    const std::wstring wideBase = common::win32::wideFromUtf8(base);
    std::vector<wchar_t> buffer(INTERNET_MAX_URL_LENGTH);
    for (;;) {
        auto length = static_cast<DWORD>(buffer.size());
        if (InternetCombineUrlW(wideBase.c_str(), location.c_str(), buffer.data(), &length,
                                ICU_NO_ENCODE)) {
            return common::win32::utf8FromWide({buffer.data(), length});
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            throw HttpError(invalidAddressMessage(common::win32::utf8FromWide(location)));
        }
        buffer.resize(length + 1);
    }
}

// Each read has its own start time, so a time-out is judged per read and not over the whole body.
// The sink may already hold part of the body when a later read throws.
void readBody(HINTERNET request, const Target& target, const BodySink& sink) {
    std::vector<char> chunk(kChunkBytes);
    for (;;) {
        DWORD read = 0;
        const ULONGLONG startedAt = GetTickCount64();
        if (!InternetReadFile(request, chunk.data(), kChunkBytes, &read)) {
            failAfterWaiting(target, startedAt);
        }
        if (read == 0) return;
        sink({chunk.data(), read});
    }
}

// Only 300, 301 and 302 are followed; any other status, including other 3xx codes, is returned
// with its body.
bool isFollowedRedirect(DWORD status) { return status >= 300 && status <= 302; }

}  // namespace

int fetchOverInternet(const std::string& address, const HttpProxy& proxy, const BodySink& sink) {
    // The given address and every resolved Location pass through webAddress before crack takes
    // them apart.
    std::string current = webAddress(address);
    InternetHandle session;
    for (int redirects = 0;; ++redirects) {
        const Target target = crack(current, proxy);
        // The session is opened only in the first round and reused for every redirect hop.
        if (!session) session = openSession(proxy, target);
        const InternetHandle connection = connect(session.get(), target);
        const InternetHandle request = send(connection.get(), target);
        const DWORD status = statusOf(request.get(), target);
        const auto location = isFollowedRedirect(status) ? locationOf(request.get()) : std::nullopt;
        if (!location) {
            readBody(request.get(), target, sink);
            return static_cast<int>(status);
        }
        // Checked only after a Location was found, so a tenth redirect is still followed and an
        // eleventh throws.
        if (redirects == kMaxRedirects) throw HttpError(tooManyRedirectsMessage(address));
        current = webAddress(resolve(current, *location));
    }
}

}  // namespace sys::win32
