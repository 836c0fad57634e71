// A desktop of windows for unit tests: captions and child texts, in Z order.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sys/window_messages.h"

namespace sys::fake {

class FakeWindows final : public WindowMessages {
public:
    // Adds a top-level window below the ones added before; returns its id.
    WindowId addTopLevel(std::string caption) {
        const WindowId id = nextId_++;
        topLevel_.push_back(id);
        texts_[id] = std::move(caption);
        return id;
    }
    // A control whose text the system keeps, unless `stored` says what the system has instead.
    WindowId addChild(WindowId parent, std::string text,
                      std::optional<std::string> stored = std::nullopt) {
        const WindowId id = nextId_++;
        children_[parent].push_back(id);
        stored_[id] = stored.value_or(text);
        texts_[id] = std::move(text);
        return id;
    }

    std::vector<WindowId> topLevelWindows() override { return topLevel_; }
    std::vector<WindowId> descendants(WindowId window) override {
        std::vector<WindowId> all;
        for (const WindowId child : children_[window]) {
            all.push_back(child);
            for (const WindowId grandchild : descendants(child)) all.push_back(grandchild);
        }
        return all;
    }
    std::string text(WindowId window) override {
        ++textRequests;
        return texts_[window];
    }
    std::string storedText(WindowId window) override {
        return stored_.contains(window) ? stored_[window] : texts_[window];
    }
    void setTextBytes(WindowId window, std::string_view bytes) override {
        received.emplace_back(window, std::string(bytes));
    }

    std::vector<std::pair<WindowId, std::string>> received;
    // How often a window's thread was asked for its text.
    int textRequests = 0;

private:
    WindowId nextId_ = 1;
    std::vector<WindowId> topLevel_;
    std::map<WindowId, std::vector<WindowId>> children_;
    std::map<WindowId, std::string> texts_;
    std::map<WindowId, std::string> stored_;
};

}  // namespace sys::fake
