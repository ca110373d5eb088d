// Plain pair and triple records that configuration assets hold in lists.
#pragma once

#include <utility>

namespace palomir {

/// `NonNullTuple<A, B>` holds `Item1` and `Item2`, read also as `Key()` and `Value()`;
/// `NonNullTuple<K, A, B>` holds `Key`, `Item1` and `Item2`, read also as `V1()` and `V2()`.
/// Copied by value and never absent.
template<class A, class... Rest>
struct NonNullTuple;

template<class A, class B>
struct NonNullTuple<A, B> {
    A Item1;
    B Item2;

    NonNullTuple(A item1, B item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}
    const A& Key() const { return Item1; }
    const B& Value() const { return Item2; }
    bool operator==(const NonNullTuple&) const = default;
};

template<class K, class A, class B>
struct NonNullTuple<K, A, B> {
    K Key;
    A Item1;
    B Item2;

    NonNullTuple(K key, A item1, B item2)
        : Key(std::move(key)), Item1(std::move(item1)), Item2(std::move(item2))
    {}
    const A& V1() const { return Item1; }
    const B& V2() const { return Item2; }
    bool operator==(const NonNullTuple&) const = default;
};

} // namespace palomir
