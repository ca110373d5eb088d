// Operations over lists and dictionaries, and wrappers for lists of lists.
#pragma once

#include "platform/Random.h"

#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace palomir {

class CommonCollection {
public:
    /// A list inside a list, so that a configuration asset can hold lists of lists.
    template<class T>
    struct NestedList {
        std::vector<T> List;
        const T& operator[](size_t index) const { return List.at(index); }
        int Count() const { return static_cast<int>(List.size()); }
        auto begin() const { return List.begin(); }
        auto end() const { return List.end(); }
    };
    /// The same over a fixed array.
    template<class T>
    struct NestedArray {
        std::vector<T> List;
        const T& operator[](size_t index) const { return List.at(index); }
    };

    /// Adds `value` to the key's count; a missing key starts at `value`.
    template<class Map, class K>
    static void AddOrInit(Map& map, const K& key, int value)
    {
        auto [it, added] = map.try_emplace(key, value);
        if (!added) {
            it->second += value;
        }
    }
    /// False for a missing key; otherwise lowers its count, drops it below 1, and answers true.
    template<class Map, class K>
    static bool ReduceOrRemove(Map& map, const K& key, int value)
    {
        auto it = map.find(key);
        if (it == map.end()) {
            return false;
        }
        it->second -= value;
        if (it->second < 1) {
            map.erase(it);
        }
        return true;
    }
    template<class Map, class K, class V>
    static V GetOrDefault(const Map& map, const K& key, V fallback)
    {
        auto it = map.find(key);
        return it == map.end() ? fallback : V(it->second);
    }
    /// The first element that satisfies `predicate`, else `fallback`.
    template<class T, class Predicate>
    static T FindWithDefaultValue(const std::vector<T>& list, Predicate predicate, T fallback)
    {
        for (const T& item : list) {
            if (predicate(item)) {
                return item;
            }
        }
        return fallback;
    }
    /// `getter` of the first element that satisfies `predicate`, else `fallback`; the getter is
    /// not called when nothing matches.
    template<class T, class Predicate, class Getter, class R>
    static R FindWithDefaultValue(const std::vector<T>& list, Predicate predicate, Getter getter,
                                  R fallback)
    {
        for (const T& item : list) {
            if (predicate(item)) {
                return getter(item);
            }
        }
        return fallback;
    }
    template<class MapA, class MapB>
    static auto GetAllUniqueKey(const MapA& a, const MapB& b)
    {
        std::set<typename MapA::key_type> keys;
        for (const auto& entry : a) {
            keys.insert(entry.first);
        }
        for (const auto& entry : b) {
            keys.insert(entry.first);
        }
        return keys;
    }
    template<class MapA, class MapB>
    static int CountAllUniqueKeys(const MapA& a, const MapB& b)
    {
        return static_cast<int>(GetAllUniqueKey(a, b).size());
    }
    /// In a list sorted by `compare` (a three-way comparison), replaces an element that
    /// compares equal, or inserts where the list stays sorted. A list that is not sorted gets
    /// the item somewhere, without error.
    template<class T, class Compare>
    static void OrderedInsert(std::vector<T>& list, T item, Compare compare)
    {
        int low = 0;
        int high = static_cast<int>(list.size()) - 1;
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            const int order = compare(list[static_cast<size_t>(middle)], item);
            if (order == 0) {
                list[static_cast<size_t>(middle)] = std::move(item);
                return;
            }
            if (order < 0) {
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        list.insert(list.begin() + low, std::move(item));
    }
    /// Inserts at `index`, 0 to the count; throws `std::out_of_range` outside, changing nothing.
    template<class T>
    static void Insert(std::vector<T>& list, size_t index, T item)
    {
        if (index > list.size()) {
            throw std::out_of_range("insert position beyond the end of the list");
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    }
    template<class T>
    static std::vector<T> ShallowClone(const std::vector<T>& list)
    {
        return list;
    }
    /// Fisher-Yates from the end with the global generator: exactly count - 1 draws.
    template<class T>
    static void Shuffle(std::vector<T>& list)
    {
        for (size_t a = list.size(); a >= 2; --a) {
            const auto j = static_cast<size_t>(Random::Global().Range(0, static_cast<int>(a)));
            std::swap(list[j], list[a - 1]);
        }
    }
    template<class T>
    static std::vector<T> ToArray(const std::vector<T>& list)
    {
        return list;
    }
};

} // namespace palomir
