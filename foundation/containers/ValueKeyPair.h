// A pair or triple record for lists that configuration assets and stored files hold.
#pragma once

#include <utility>

namespace palomir {

/// `ValueKeyPair<K, V>` holds `Key` and `Value`; `ValueKeyPair<K, A, B>` holds `Key`, `V1` and
/// `V2`. Stored object-graph files record them under their full type name with these member
/// names, in this order: renaming any of them makes those files unreadable.
template<class K, class... Rest>
struct ValueKeyPair;

template<class K, class V>
struct ValueKeyPair<K, V> {
    K Key;
    V Value;

    ValueKeyPair(K key, V value) : Key(std::move(key)), Value(std::move(value)) {}
    bool operator==(const ValueKeyPair&) const = default;
};

template<class K, class A, class B>
struct ValueKeyPair<K, A, B> {
    K Key;
    A V1;
    B V2;

    ValueKeyPair(K key, A v1, B v2) : Key(std::move(key)), V1(std::move(v1)), V2(std::move(v2)) {}
    bool operator==(const ValueKeyPair&) const = default;
};

} // namespace palomir
