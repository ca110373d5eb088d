// Events that listeners subscribe to.
#pragma once

#include "platform/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace palomir {

/// Runs `call`, logging an exception that leaves it as an error instead of passing it on.
void CallGuarded(const std::function<void()>& call);
uint64_t NextSubscriptionId();

/// Names one subscription, to end it with `Unsubscribe`.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A list of listeners. Listeners run in the order they subscribed, and may subscribe or
/// unsubscribe during a raise: one removed before its turn is not called, one added is called
/// from the next raise on. A listener bound to an owner ends with its owner. An exception that
/// leaves a listener is logged as an error and ends that call only. Main thread only.
template<class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Subscription Subscribe(Listener listener) { return Add(std::move(listener), Ref<Object>()); }
    /// A listener that stops being called, and is dropped, once `owner` is destroyed.
    Subscription Subscribe(Object& owner, Listener listener)
    {
        return Add(std::move(listener), Ref<Object>(owner));
    }
    void Unsubscribe(Subscription subscription)
    {
        for (auto& entry : entries) {
            if (entry.id == subscription.id) {
                entry.listener = nullptr;
            }
        }
        Compact();
    }
    /// Removes every listener bound to `owner`.
    void UnsubscribeAll(const Object& owner)
    {
        for (auto& entry : entries) {
            if (entry.bound && entry.owner.Get() == &owner) {
                entry.listener = nullptr;
            }
        }
        Compact();
    }
    void Clear()
    {
        for (auto& entry : entries) {
            entry.listener = nullptr;
        }
        Compact();
    }

    void Raise(Args... args)
    {
        ++raising;
        const size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (!entries[i].listener) {
                continue;
            }
            if (entries[i].bound && !entries[i].owner) {
                entries[i].listener = nullptr;
                continue;
            }
            // A copy, so the listener may unsubscribe itself or add others while it runs.
            Listener listener = entries[i].listener;
            CallGuarded([&] { listener(args...); });
        }
        --raising;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

    size_t ListenerCount() const
    {
        size_t n = 0;
        for (const auto& entry : entries) {
            n += (entry.listener && (!entry.bound || entry.owner)) ? 1 : 0;
        }
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
        Ref<Object> owner;
        bool bound;
    };

    Subscription Add(Listener listener, Ref<Object> owner)
    {
        const uint64_t id = NextSubscriptionId();
        const bool bound = owner.IsSet();
        entries.push_back(Entry{id, std::move(listener), owner, bound});
        return Subscription{id};
    }
    void Compact()
    {
        if (raising > 0) {
            return;
        }
        std::erase_if(entries, [](const Entry& e) { return !e.listener; });
    }

    std::vector<Entry> entries;
    int raising = 0;
};

} // namespace palomir
