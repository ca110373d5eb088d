// Who holds a loading indicator.
#pragma once

#include "platform/Ref.h"

#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>

namespace palomir {

/// The owner of a lock on a loading indicator. Text keys compare by value (two equal strings
/// are the same owner), types compare as types, and objects by identity.
class LockOwner {
public:
    LockOwner(std::string key) : key(std::move(key)) {}
    LockOwner(const char* key) : key(std::string(key)) {}
    explicit LockOwner(const Object& object) : key(static_cast<const void*>(&object)) {}
    /// The owner that stands for a whole type, such as the world while one is being opened.
    template<class T>
    static LockOwner Type()
    {
        return LockOwner(std::type_index(typeid(T)));
    }

    bool operator==(const LockOwner& other) const { return key == other.key; }

private:
    explicit LockOwner(std::type_index type) : key(type) {}
    std::variant<std::string, std::type_index, const void*> key;
};

} // namespace palomir
