// A stored list of pairs with a lookup rebuilt from it after loading.
#pragma once

#include "foundation/containers/ValueKeyPair.h"

#include <algorithm>
#include <map>
#include <vector>

namespace palomir {

/// The stored form is the list `Data()`, in the order it was edited; lookups go through the
/// map rebuilt from it by `OnAfterDeserialize`, where a repeated key ends with its last value.
/// `Add` edits only the list, and writing through `Set` only the map, so a written value is
/// lost when the asset is loaded again.
template<class K, class V>
class FakeMap {
public:
    using Pair = ValueKeyPair<K, V>;

    /// The value of `key`; throws `std::out_of_range` when the map has none.
    const V& operator[](const K& key) const { return map.at(key); }
    void Set(const K& key, V value) { map.insert_or_assign(key, std::move(value)); }
    void Add(K key, V value) { data.emplace_back(std::move(key), std::move(value)); }

    int Count() const { return static_cast<int>(map.size()); }
    bool ContainsKey(const K& key) const { return map.contains(key); }
    bool TryGetValue(const K& key, V* value) const
    {
        auto it = map.find(key);
        if (it == map.end()) {
            return false;
        }
        *value = it->second;
        return true;
    }
    /// Whether the list holds the key, for use while editing, before a rebuild.
    bool ContainsKeyEditTime(const K& key) const
    {
        return std::any_of(data.begin(), data.end(), [&](const Pair& p) { return p.Key == key; });
    }

    const std::vector<Pair>& Data() const { return data; }
    std::vector<Pair>& Data() { return data; }
    const std::map<K, V>& Map() const { return map; }
    auto begin() const { return map.begin(); }
    auto end() const { return map.end(); }

    /// The list is already the stored form.
    void OnBeforeSerialize() {}
    /// Rebuilds the map from the list, in list order.
    void OnAfterDeserialize()
    {
        map.clear();
        for (const Pair& entry : data) {
            map.insert_or_assign(entry.Key, entry.Value);
        }
    }

private:
    std::vector<Pair> data;
    std::map<K, V> map;
};

} // namespace palomir
