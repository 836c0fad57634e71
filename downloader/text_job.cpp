// Text jobs: one document fetched and handed to the monitor's window, a file or the clipboard.
#include <string>
#include <vector>

#include "common/cp1250.h"
#include "common/path_rules.h"
#include "downloader/Unit1.h"
#include "downloader/job_rules.h"
#include "downloader/missing_target.h"

namespace downloader {
namespace {

constexpr std::size_t kFirstJoinedWord = 4;
constexpr std::size_t kLastJoinedWord = 7;
// Readings and version records are a few hundred bytes. Under Wine a window message that
// carries about a megabyte or more to another process breaks the receiver's message loop, so
// a document that large, which no data server sends on purpose, is dropped like an error
// answer.
constexpr std::size_t kLargestWindowDelivery = 512 * 1024;

}  // namespace

void TMain::runTextJob() {
    const sys::HttpProxy proxy =
        settings_.proxyHost.empty()
            ? sys::HttpProxy::direct()
            : sys::HttpProxy::named(settings_.proxyHost, settings_.proxyPort);
    const sys::HttpResponse response = services_.http.get(param(1), proxy);
    // Errors of the server deliver nothing and say nothing: the monitor's time-out covers them.
    if (sys::isSuccessStatus(response.status)) NMHTTP1Success(response.body);
}

// The document travels as a zero-terminated text.
void TMain::NMHTTP1Success(const std::string& body) {
    deliverDocument(body.substr(0, body.find('\0')));
}

void TMain::deliverDocument(const std::string& document) {
    const sys::WindowId monitor = findMonitorWindow();
    const std::string& outlet = param(2);
    if (monitor != 0 && outlet.empty()) return deliverToWindow(monitor, document);
    if (outlet == "W") return deliverToFile(document);
    services_.clipboard.setTextBytes(document);
}

sys::WindowId TMain::findMonitorWindow() {
    for (const sys::WindowId window : services_.windows.topLevelWindows()) {
        if (isMonitorCaption(services_.windows.text(window), settings_.program)) return window;
    }
    return 0;
}

void TMain::deliverToWindow(sys::WindowId window, const std::string& document) {
    if (document.size() > kLargestWindowDelivery) return;
    // A control that does not show its resting text is still busy with the previous
    // delivery: this document is lost, and the monitor's time-out asks again.
    const std::vector<sys::WindowId> controls = services_.windows.descendants(window);
    const auto resting = [&](sys::WindowId control) {
        return common::equalsIgnoringCase(services_.windows.text(control), settings_.edit);
    };
    // Asking a control for its text waits for the monitor's thread, for each of its many
    // controls; the text the system keeps answers at once and finds a receiver that leaves
    // its text to the system. An edit keeps its own, so every control is asked after all
    // when that finds none, and a kept text counts only when the control confirms it.
    for (const sys::WindowId control : controls) {
        if (common::equalsIgnoringCase(services_.windows.storedText(control), settings_.edit) &&
            resting(control))
            return services_.windows.setTextBytes(control, document);
    }
    for (const sys::WindowId control : controls) {
        if (resting(control)) return services_.windows.setTextBytes(control, document);
    }
}

void TMain::deliverToFile(const std::string& document) {
    std::string name = param(3);
    if (name.empty()) throw MissingTarget();
    for (std::size_t k = kFirstJoinedWord; k <= kLastJoinedWord; ++k) {
        if (!param(k).empty()) name += " " + param(k);
    }
    const std::string target =
        common::applyTargetPathRule(name, services_.files.currentDirectory());
    keepBackup(target);
    services_.files.writeFile(target, document);
}

// The backup is a copy rather than the former file renamed away, so that the target is never
// missing: the monitor may read it at any moment, and a write that fails leaves it as it was.
// An existing backup is kept, as the first one taken is the one worth going back to.
void TMain::keepBackup(const std::string& target) {
    const std::string backup = common::withExtension(target, ".old");
    if (services_.files.exists(backup)) return;
    try {
        if (const auto former = services_.files.readFile(target))
            services_.files.writeFile(backup, *former);
    } catch (const common::FileReadError&) {
        // Held by another process: the write that follows fails as well, and says nothing.
    }
}

}  // namespace downloader
