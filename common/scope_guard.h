// Runs an action when the scope it was made in ends, however it ends: for state that must be
// put back also when the code in between throws.
#pragma once

#include <utility>

namespace common {

template <typename Action>
class ScopeGuard {
public:
    explicit ScopeGuard(Action action) : action_(std::move(action)) {}
    ~ScopeGuard() { action_(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    Action action_;
};

}  // namespace common
