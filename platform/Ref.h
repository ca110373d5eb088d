// Objects that can be referred to safely after they are gone.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace palomir {

/// Thrown when an empty `Ref` is used.
class EmptyRefError : public std::logic_error {
public:
    EmptyRefError() : std::logic_error("use of an empty Ref") {}
};

/// Base of everything a `Ref` can name: scene objects, components, meshes, textures, materials.
/// Main thread only. An object registers itself on construction and leaves on destruction;
/// every `Ref` to it then tests as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// The slot this object occupies; with `Generation` it identifies the object for ever.
    uint32_t Slot() const { return slot; }
    uint32_t Generation() const { return generation; }

    /// The live object in a slot with that generation, or nullptr.
    static Object* Find(uint32_t slot, uint32_t generation);
    /// Objects alive now; for tests and leak checks.
    static int LiveCount();

private:
    uint32_t slot;
    uint32_t generation;
};

/// A handle to an `Object`: an index and a generation. It tests as empty once its target is
/// destroyed. Using an empty one (`->`, `*`) throws `EmptyRefError`.
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target) {
            const Object* o = target;
            slot = o->Slot();
            generation = o->Generation();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template<class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {}

    /// The target, or nullptr when it is gone.
    T* Get() const
    {
        if (generation == 0) {
            return nullptr;
        }
        return static_cast<T*>(Object::Find(slot, generation));
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// A `Ref` to the same object as another type, empty if it is not one.
    template<class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() { slot = generation = 0; }
    /// True when both name the same object, alive or not.
    bool operator==(const Ref& other) const
    {
        return slot == other.slot && generation == other.generation;
    }
    bool IsSet() const { return generation != 0; }

private:
    T& Checked() const
    {
        T* target = Get();
        if (!target) {
            throw EmptyRefError();
        }
        return *target;
    }

    uint32_t slot = 0;
    uint32_t generation = 0;
};

} // namespace palomir
