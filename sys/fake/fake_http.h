// Scripted HTTP for unit tests: answers by address, records what was asked.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "sys/fake/memory_file_system.h"
#include "sys/http.h"

namespace sys::fake {

class FakeHttp final : public Http {
public:
    // One call as the fake received it. It is recorded before it is answered, so a call that
    // throws still appears in requests.
    struct Request {
        std::string url;
        HttpProxy proxy;
        std::string target;  // empty for get()
    };

    explicit FakeHttp(MemoryFileSystem& files) : files_(files) {}

    // A later answer for the same URL replaces the earlier one; a URL also given to fail() throws
    // instead.
    void answer(const std::string& url, int status, std::string body = {}) {
        answers_[url] = HttpResponse{status, std::move(body)};
    }
    void fail(const std::string& url, std::string message) { failures_[url] = std::move(message); }

    HttpResponse get(const std::string& url, const HttpProxy& proxy) override {
        requests.push_back({url, proxy, {}});
        return respond(url);
    }

    int download(const std::string& url, const HttpProxy& proxy,
                 const std::string& targetPath) override {
        requests.push_back({url, proxy, targetPath});
        const HttpResponse response = respond(url);
        // The body reaches targetPath in the shared file system only when the status passes this
        // check, e.g. 200; a 404 writes nothing. A write the file system refuses leaves the
        // returned status as it is.
        if (response.status >= 200 && response.status < 299) {
            files_.writeFile(targetPath, response.body);
        }
        return response.status;
    }

    std::vector<Request> requests;

private:
    HttpResponse respond(const std::string& url) {
        if (const auto failure = failures_.find(url); failure != failures_.end()) {
            throw HttpError(failure->second);
        }
        const auto found = answers_.find(url);
        // An address with neither an answer nor a failure gets 404 "Not Found".
        return found == answers_.end() ? HttpResponse{404, "Not Found"} : found->second;
    }

    MemoryFileSystem& files_;
    std::map<std::string, HttpResponse> answers_;
    std::map<std::string, std::string> failures_;
};

}  // namespace sys::fake
