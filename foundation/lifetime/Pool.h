// Recycled copies of a template.
#pragma once

#include "platform/Scene.h"

#include <deque>
#include <memory>

namespace palomir {

template<class T>
class PoolableObject;

/// Hands out copies of a template object instead of making and destroying them. With
/// `autoReturn` a copy handed out goes straight back to the end of the queue, so `Get` cycles
/// through the copies and may reuse one still in use; without it a copy stays out until it is
/// returned. With `autoExpand` an empty queue makes a new copy instead of answering nothing.
/// `maxPoolSize` is recorded only. Copies live as long as their objects; the pool never
/// destroys them, and forgets copies destroyed by others. Main thread only.
template<class T>
class Pool {
public:
    Pool() : state(std::make_shared<State>()) {}

    /// Stores the settings and makes `initialPoolSize` inactive copies, queued in order.
    void Init(SceneObject::Template templ, int initialPoolSize, int maxPoolSize, bool autoReturn,
              bool autoExpand)
    {
        state = std::make_shared<State>();
        state->templ = std::move(templ);
        state->initialPoolSize = initialPoolSize;
        state->maxPoolSize = maxPoolSize;
        state->autoReturn = autoReturn;
        state->autoExpand = autoExpand;
        for (int i = 0; i < initialPoolSize; ++i) {
            if (T* copy = MakeCopy()) {
                copy->Owner().SetActive(false);
                state->queue.push_back(Ref<T>(copy));
            }
        }
    }

    /// The oldest queued copy, activated; or a new active copy; or nullptr (see above).
    T* Get()
    {
        auto& queue = state->queue;
        while (!queue.empty() && !queue.front()) {
            queue.pop_front();
        }
        T* item = nullptr;
        if (!queue.empty()) {
            item = queue.front().Get();
            queue.pop_front();
            item->Owner().SetActive(true);
        } else if (state->autoExpand) {
            item = MakeCopy();
        }
        if (item && state->autoReturn) {
            queue.push_back(Ref<T>(item));
        }
        return item;
    }

    /// Deactivates the copy and queues it at the end.
    void Return(T& item)
    {
        item.Owner().SetActive(false);
        state->queue.push_back(Ref<T>(&item));
    }

    bool AutoReturn() const { return state->autoReturn; }
    int MaxPoolSize() const { return state->maxPoolSize; }
    int QueuedCount() const { return static_cast<int>(state->queue.size()); }

private:
    friend class PoolableObject<T>;
    struct State {
        SceneObject::Template templ;
        int initialPoolSize = 10;
        int maxPoolSize = 100;
        bool autoReturn = true;
        bool autoExpand = true;
        std::deque<Ref<T>> queue;
    };

    T* MakeCopy()
    {
        auto object = SceneObject::Instantiate(state->templ);
        T* item = object ? object->template GetComponent<T>() : nullptr;
        if (item) {
            item->pool = state;
        }
        return item;
    }

    std::shared_ptr<State> state;
};

/// A component that a `Pool` made; it knows its pool.
template<class T>
class PoolableObject : public Component {
public:
    /// In a pool without auto-return: deactivates its object and goes back to the queue.
    /// In an auto-return pool it is still queued, so nothing happens.
    void ReturnToPool()
    {
        auto shared = pool.lock();
        if (!shared || shared->autoReturn) {
            return;
        }
        Owner().SetActive(false);
        shared->queue.push_back(Ref<T>(static_cast<T*>(this)));
    }

private:
    // Only `T` itself derives from its own base.
    PoolableObject() = default;
    friend T;
    friend class Pool<T>;
    std::weak_ptr<typename Pool<T>::State> pool;
};

} // namespace palomir
