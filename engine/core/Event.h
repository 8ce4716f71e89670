#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Identifies one subscription of an event so that it can be removed later.
// Zero means "no subscription".
using SubscriptionId = std::uint64_t;

class ScopedConnection;

// Multicast event with typed arguments.
//
// Handlers run synchronously in subscription order over the list as it stood
// when the raise began: a handler added during a raise is first called by the
// next raise, and a handler removed during a raise is still called by the
// raise in progress. Subscribing the same handler twice calls it twice;
// unsubscribing a member handler removes its most recent subscription. A raise
// with no subscribers does nothing, and raising never allocates.
template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a free handler; keep the id (or a ScopedConnection) to remove it.
    SubscriptionId Subscribe(Handler handler) { return Add(std::move(handler), nullptr, 0); }

    // Adds a member handler, removable later with Unsubscribe(object, method).
    template <typename T> SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        return Add([object, method](Args... args) { (object->*method)(args...); }, object, MethodKey(method));
    }

    // Removes the subscription with this id; unknown ids are ignored.
    void Unsubscribe(SubscriptionId id) {
        for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) {
            if (it->id == id && !it->removed) {
                Remove(*it);
                return;
            }
        }
    }

    // Removes the last subscription of this member handler, if any.
    template <typename T> void Unsubscribe(T* object, void (T::*method)(Args...)) {
        const std::uint64_t key = MethodKey(method);
        for (auto it = _slots.rbegin(); it != _slots.rend(); ++it) {
            if (!it->removed && it->object == object && it->method == key) {
                Remove(*it);
                return;
            }
        }
    }

    // Calls every handler subscribed when the raise began. Re-entrant.
    void Raise(Args... args) {
        const std::size_t count = _slots.size();
        const std::uint64_t startedRaise = ++_raiseSerial;
        ++_raiseDepth;
        for (std::size_t i = 0; i < count; ++i) {
            // A deque never moves its elements on push_back, so a handler that
            // subscribes during the raise does not invalidate this reference.
            Slot& slot = _slots[i];
            if (slot.removed && slot.removedAtRaise < startedRaise)
                continue;
            slot.handler(args...);
        }
        if (--_raiseDepth == 0)
            Compact();
    }

    // Number of live subscriptions.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Slot& s : _slots)
            n += s.removed ? 0 : 1;
        return n;
    }

    // Removes every subscription.
    void Clear() {
        for (Slot& s : _slots)
            if (!s.removed)
                Remove(s);
    }

private:
    struct Slot {
        SubscriptionId id = 0;
        Handler handler;
        const void* object = nullptr;
        std::uint64_t method = 0;
        bool removed = false;
        // Serial of the latest raise begun when the slot was removed: raises
        // that began before the removal still call it.
        std::uint64_t removedAtRaise = 0;
    };

    template <typename M> static std::uint64_t MethodKey(M method) {
        // Member function pointers cannot be compared across types; hash their bytes
        // into 64 bits on every target (the browser build has 32-bit pointers).
        std::uint64_t key = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&method);
        for (std::size_t i = 0; i < sizeof(method); ++i)
            key = (key ^ bytes[i]) * 1099511628211ull;
        return key;
    }

    SubscriptionId Add(Handler handler, const void* object, std::uint64_t method) {
        Slot slot;
        slot.id = ++_nextId;
        slot.handler = std::move(handler);
        slot.object = object;
        slot.method = method;
        _slots.push_back(std::move(slot));
        return _nextId;
    }

    void Remove(Slot& slot) {
        slot.removed = true;
        slot.removedAtRaise = _raiseSerial;
        if (_raiseDepth == 0)
            Compact();
    }

    void Compact() {
        std::erase_if(_slots, [](const Slot& s) { return s.removed; });
    }

    std::deque<Slot> _slots;
    // Expires with the event, so a connection that outlives it knows.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    friend class ScopedConnection;
    SubscriptionId _nextId = 0;
    std::uint64_t _raiseSerial = 0;
    int _raiseDepth = 0;
};

// Owns one subscription and removes it when destroyed; movable, not copyable.
//
// Lifetime rule: the connection holds the address of its event together with
// a token that expires with the event, so it may outlive the event in any
// order (a component freed after the object whose event it heard, a static
// connection destroyed at exit after a static event): disconnecting from an
// event that is gone does nothing. What it does not guard is the handler's
// captures: keep the connection in the object the handler captures (a member
// for `this`), so subscription and captured object go together. Components
// connect in Awake or OnEnable and disconnect in OnDestroy or OnDisable; a
// class with static subscriptions keeps static connections and disconnects
// them in its reset hook.
class ScopedConnection {
public:
    ScopedConnection() = default;
    template <typename... Args>
    ScopedConnection(Event<Args...>& event, SubscriptionId id)
        : _event(&event), _id(id), _alive(event._alive),
          _unsubscribe([](void* e, SubscriptionId i) { static_cast<Event<Args...>*>(e)->Unsubscribe(i); }) {}
    ScopedConnection(ScopedConnection&& other) noexcept
        : _event(std::exchange(other._event, nullptr)), _id(std::exchange(other._id, 0)),
          _alive(std::move(other._alive)), _unsubscribe(std::exchange(other._unsubscribe, nullptr)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            _event = std::exchange(other._event, nullptr);
            _id = std::exchange(other._id, 0);
            _alive = std::move(other._alive);
            _unsubscribe = std::exchange(other._unsubscribe, nullptr);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    // Removes the subscription now; later calls do nothing.
    void Disconnect() {
        if (const auto unsubscribe = std::exchange(_unsubscribe, nullptr)) {
            const std::weak_ptr<const bool> alive = std::move(_alive);
            if (!alive.expired())
                unsubscribe(std::exchange(_event, nullptr), _id);
        }
    }
    bool Connected() const { return _unsubscribe != nullptr; }

private:
    // The event, by address, and how to unsubscribe from it: plain data, so
    // that connecting takes no memory beyond the event's own slot.
    void* _event = nullptr;
    SubscriptionId _id = 0;
    std::weak_ptr<const bool> _alive;
    void (*_unsubscribe)(void*, SubscriptionId) = nullptr;
};

// Subscribes a handler and returns the connection that owns the subscription.
template <typename... Args>
[[nodiscard]] ScopedConnection Connect(Event<Args...>& event, typename Event<Args...>::Handler handler) {
    return ScopedConnection(event, event.Subscribe(std::move(handler)));
}

} // namespace engine
