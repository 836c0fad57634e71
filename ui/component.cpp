/*
 * Keeps each component registered with its owner by address for the whole of its life. It wraps
 * every change reported to the peer in a flag, so that echoes can be told apart from user input,
 * and it runs handler bodies at the event boundary, where the application shows their errors.
 */
#include "ui/component.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "common/scope_guard.h"
#include "ui/application.h"

namespace ui {

namespace {

TComponent& required(TComponent* owner) {
    if (!owner) throw std::invalid_argument("A component needs an owner");
    return *owner;
}

}  // namespace

TComponent::TComponent(TComponent* owner)
    : application_(required(owner).application()), owner_(owner) {
    // Registered by address, which is why components are neither copied nor moved.
    owner_->components_.push_back(this);
}

TComponent::TComponent(TApplication& self, Root) : application_(self) {}

TComponent::~TComponent() {
    if (owner_) std::erase(owner_->components_, this);
}

void TComponent::rescale() {
    changed(Property::Scale);
    for (TComponent* owned : components_) owned->rescale();
}

void TComponent::changed(Property property) {
    if (!peer_) return;
    // The previous value is restored even when the peer throws; a nested change keeps the flag set
    // until the outermost change returns.
    const bool before = std::exchange(applyingToPeer_, true);
    const common::ScopeGuard restore([this, before] { applyingToPeer_ = before; });
    peer_->changed(property);
}

bool TComponent::guarded(const std::function<void()>& body) const {
    try {
        body();
        return true;
    } catch (const std::exception& error) {
        application_.ShowException(error.what());
    } catch (...) {
        // Whatever was thrown, the platform's loop must go on; there is no message to show.
        application_.ShowException("");
    }
    return false;
}

}  // namespace ui
