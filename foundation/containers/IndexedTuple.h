// A value with an index that orders and equates it.
#pragma once

#include <compare>
#include <cstdint>
#include <utility>

namespace palomir {

/// Ordered and equal by `index` alone, whatever the values.
template<class T>
struct IndexedTuple {
    int32_t index = 0;
    T Value{};

    IndexedTuple() = default;
    IndexedTuple(int32_t index, T value) : index(index), Value(std::move(value)) {}
    int32_t Index() const { return index; }
    int CompareTo(const IndexedTuple& other) const
    {
        return index < other.index ? -1 : (index > other.index ? 1 : 0);
    }
    bool Equals(const IndexedTuple& other) const { return index == other.index; }
    bool operator==(const IndexedTuple& other) const { return Equals(other); }
    std::strong_ordering operator<=>(const IndexedTuple& other) const
    {
        return index <=> other.index;
    }
};

/// Three-way comparison of two `IndexedTuple`s by index.
template<class T>
struct IndexedTupleComparer {
    int Compare(const IndexedTuple<T>& x, const IndexedTuple<T>& y) const { return x.CompareTo(y); }
    int operator()(const IndexedTuple<T>& x, const IndexedTuple<T>& y) const
    {
        return Compare(x, y);
    }
};

} // namespace palomir
