// The tagged-field byte form of a record's public fields.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// The type tags of the tagged-field form.
enum class FieldType : uint8_t {
    Int = 0,
    Float = 1,
    String = 2,
    Bool = 3,
    Byte = 4,
    ByteArray = 5,
    Int2 = 6,
    Int3 = 7,
    Int4 = 8,
};

/// Entries of (name hash, tag, value) for a record that lists its public fields in declaration
/// order through `template<class V> void Fields(V& visit)`, calling `visit("name", field)` for
/// each. Fields of other types than the tags cover write no entry. Little-endian throughout.
class TaggedFields {
public:
    /// The stored hash of a field name, over its UTF-16 code units.
    static int32_t NameHash(std::string_view name);

    class Writer {
    public:
        void operator()(std::string_view name, const int32_t& value);
        void operator()(std::string_view name, const float& value);
        void operator()(std::string_view name, const std::string& value);
        void operator()(std::string_view name, const bool& value);
        void operator()(std::string_view name, const uint8_t& value);
        void operator()(std::string_view name, const std::vector<uint8_t>& value);
        void operator()(std::string_view name, const glm::ivec2& value);
        void operator()(std::string_view name, const glm::ivec3& value);
        void operator()(std::string_view name, const glm::ivec4& value);
        /// Any other type: no entry.
        template<class T>
        void operator()(std::string_view, const T&)
        {}

        std::vector<uint8_t> bytes;

    private:
        void Header(std::string_view name, FieldType type);
        void Int(int32_t value);
    };

    /// Sets the first field whose name hash matches the entry being read.
    class Setter {
    public:
        Setter(int32_t hash, FieldType type, std::span<const uint8_t> value)
            : hash(hash), type(type), value(value)
        {}
        void operator()(std::string_view name, int32_t& field);
        void operator()(std::string_view name, float& field);
        void operator()(std::string_view name, std::string& field);
        void operator()(std::string_view name, bool& field);
        void operator()(std::string_view name, uint8_t& field);
        void operator()(std::string_view name, std::vector<uint8_t>& field);
        void operator()(std::string_view name, glm::ivec2& field);
        void operator()(std::string_view name, glm::ivec3& field);
        void operator()(std::string_view name, glm::ivec4& field);
        template<class T>
        void operator()(std::string_view name, T&)
        {
            Claim(name, false);
        }

        bool matched = false;

    private:
        /// True when this field takes the entry; throws `CodecError` when its type differs.
        bool Claim(std::string_view name, bool hasTag, FieldType fieldType = FieldType::Int);

        int32_t hash;
        FieldType type;
        std::span<const uint8_t> value;
    };

    /// The size of an entry's value from its tag and the bytes that follow; 0 for an unknown
    /// tag. Throws `CodecError` when the value runs past the end.
    static size_t ValueSize(FieldType type, std::span<const uint8_t> rest);
};

} // namespace palomir
