#include "online/net/JsonHandler.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

bool HasChildren(const Json& value)
{
    return (value.is_object() || value.is_array()) && !value.empty();
}

} // namespace

bool JsonHandler::HasKey(const Json& node, std::string_view key)
{
    return node.is_object() && node.contains(key);
}

const Json* JsonHandler::SafelyAccess(const Json* node,
                                      std::initializer_list<std::string_view> keys)
{
    const Json* current = node;
    size_t index = 0;
    for (std::string_view key : keys) {
        const bool last = ++index == keys.size();
        if (!current || !current->is_object()) {
            return nullptr;
        }
        const auto found = current->find(key);
        if (found == current->end()) {
            return nullptr;
        }
        if (last) {
            return &*found;
        }
        if (HasChildren(*found)) {
            current = &*found;
        }
        // A value without children before the last key: the walk stays on this object.
    }
    return current;
}

} // namespace palomir
