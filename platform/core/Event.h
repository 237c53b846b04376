#pragma once
// Multicast notification with a fixed argument list. Listeners are called synchronously, in
// subscription order. During a dispatch:
//  - a listener that unsubscribes (itself or another) is not called afterwards in that dispatch;
//  - a listener that subscribes is first called by the next dispatch.
// A listener may raise the same event again (nested dispatch); the rules above hold per dispatch.
// A listener bound to an owner (a component or object) is skipped and dropped once that owner
// has been destroyed, so a destroyed component is never called back.

#include "platform/core/Ref.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace platform {

using EventToken = std::uint64_t;

template <typename... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    // Bound to the owner's life: dropped automatically when the owner is destroyed.
    EventToken Subscribe(Object* owner, Handler handler) { return Add(std::move(handler), owner); }

    void Unsubscribe(EventToken token) {
        for (Listener& l : listeners)
            if (l.token == token && l.alive) {
                l.alive = false;
                dirty = true;
            }
        Compact();
    }
    // Removes every listener bound to this owner.
    void UnsubscribeAll(const Object* owner) {
        for (Listener& l : listeners)
            if (l.alive && l.hasOwner && l.owner.Get() == owner) {
                l.alive = false;
                dirty = true;
            }
        Compact();
    }
    void Clear() {
        for (Listener& l : listeners)
            l.alive = false;
        dirty = true;
        Compact();
    }

    void Invoke(Args... args) {
        ++depth;
        // Listeners added during this dispatch sit past `count` and wait for the next one. A deque
        // keeps the running handler in place while others are appended.
        const std::size_t count = listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener& l = listeners[i];
            if (!l.alive) continue;
            if (l.hasOwner && l.owner.IsEmpty()) {
                l.alive = false;
                dirty = true;
                continue;
            }
            l.handler(args...);
        }
        --depth;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const Listener& l : listeners)
            if (l.alive && !(l.hasOwner && l.owner.IsEmpty())) ++n;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }

private:
    struct Listener {
        EventToken token;
        Handler handler;
        Ref<Object> owner;
        bool hasOwner;
        bool alive;
    };

    EventToken Add(Handler handler, Object* owner) {
        EventToken token = nextToken++;
        listeners.push_back(Listener{token, std::move(handler), Ref<Object>(owner), owner != nullptr, true});
        return token;
    }
    void Compact() {
        if (depth > 0 || !dirty) return;
        std::erase_if(listeners, [](const Listener& l) { return !l.alive; });
        dirty = false;
    }

    std::deque<Listener> listeners;
    EventToken nextToken = 1;
    int depth = 0;
    bool dirty = false;
};

} // namespace platform
