// A dictionary stored as two parallel lists.
#pragma once

#include <map>
#include <vector>

namespace palomir {

/// Before saving it writes its pairs into `keyData` and `valueData` (index i of one belongs to
/// index i of the other); after loading it reads them back, ignoring entries beyond the shorter
/// list, a repeated key ending with its last value.
template<class K, class V>
class SerializedDictionary : public std::map<K, V> {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    void OnBeforeSerialize()
    {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    void OnAfterDeserialize()
    {
        this->clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }
};

} // namespace palomir
