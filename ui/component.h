// The base of everything on a form: its owner, its application, its peer, and the event
// boundary where handlers are run.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "ui/peer.h"
#include "ui/types.h"

namespace ui {

class TApplication;

class TComponent : public TObject {
public:
    // Registered with their owner by address, so components never move. The owner is the
    // form (or the application, for a form) and must not be null.
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    // In creation order, for a peer factory that walks a form.
    const std::vector<TComponent*>& Components() const { return components_; }

    TApplication& application() const { return application_; }

    // The component owns its peer; null (the default) leaves it headless.
    void setPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }
    Peer* peer() const { return peer_.get(); }

    // The screen's scaling changed: the peers of this component and of everything it owns,
    // owners first, lay them out again from their design, as at start.
    void rescale();

protected:
    // For the application, the root of every ownership chain.
    struct Root {};
    TComponent(TApplication& self, Root);

    // Tells the peer about a change made by code.
    void changed(Property property);
    // Stores a value set by code and tells the peer, when it differs; true when it did.
    template <typename Field, typename Value>
    bool update(Field& field, Value&& value, Property property) {
        if (field == value) return false;
        field = std::forward<Value>(value);
        changed(property);
        return true;
    }
    // False while the peer applies a change: what it reports then is an echo, not the user.
    bool acceptsUserInput() const { return !applyingToPeer_; }

    // The event boundary: the handler runs, and an exception it throws is shown in the
    // application's standard error box instead of escaping into the caller or the platform.
    // True when the handler finished normally (or there is none).
    template <typename... Params, typename... Args>
    bool fire(const std::function<void(Params...)>& handler, Args&&... args) const {
        if (!handler) return true;
        return guarded([&] { handler(std::forward<Args>(args)...); });
    }

    // An event raised by a change: from the user or the platform it is an event boundary like
    // fire(); from code the handler runs as a plain call, so its error reaches the code that
    // made the change and ends it, as the error of any function it called would.
    template <typename... Params, typename... Args>
    void raise(ChangeOrigin origin, const std::function<void(Params...)>& handler,
               Args&&... args) const {
        if (origin == ChangeOrigin::User) {
            fire(handler, std::forward<Args>(args)...);
        } else if (handler) {
            handler(std::forward<Args>(args)...);
        }
    }

    // Runs the body as an event boundary does: its error is shown in the standard error box
    // and goes no further. Also for a sequence whose later steps must run after one fails.
    bool guarded(const std::function<void()>& body) const;

private:
    TApplication& application_;
    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::unique_ptr<Peer> peer_;
    bool applyingToPeer_ = false;
};

}  // namespace ui
