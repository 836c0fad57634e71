// A desktop of windows for unit tests: captions and child texts, in Z order.
#pragma once

#include <map>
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
    WindowId addChild(WindowId parent, std::string text) {
        const WindowId id = nextId_++;
        children_[parent].push_back(id);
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
    std::string text(WindowId window) override { return texts_[window]; }
    void setTextBytes(WindowId window, std::string_view bytes) override {
        received.emplace_back(window, std::string(bytes));
    }

    std::vector<std::pair<WindowId, std::string>> received;

private:
    WindowId nextId_ = 1;
    std::vector<WindowId> topLevel_;
    std::map<WindowId, std::vector<WindowId>> children_;
    std::map<WindowId, std::string> texts_;
};

}  // namespace sys::fake
