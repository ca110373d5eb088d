// Safe reads of JSON replies.
#pragma once

#include "platform/Json.h"

#include <initializer_list>
#include <string_view>

namespace palomir {

class JsonHandler {
public:
    /// Whether `node` is an object with a property of that name; a null value counts.
    static bool HasKey(const Json& node, std::string_view key);
    /// Walks property names from `node` (an object, or nullptr). Answers the value at the last
    /// key, or nullptr when a name is missing. No keys answer `node` itself. A key before the
    /// last that names a value without children leaves the walk on the same object.
    static const Json* SafelyAccess(const Json* node, std::initializer_list<std::string_view> keys);
};

} // namespace palomir
