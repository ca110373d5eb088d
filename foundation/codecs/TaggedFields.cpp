#include "foundation/codecs/TaggedFields.h"

#include "foundation/codecs/CodecError.h"
#include "foundation/codecs/Utf16.h"

#include <cstring>

namespace palomir {
namespace {

constexpr uint32_t HASH_SEED = 5381;
constexpr uint32_t HASH_MULTIPLIER = 33;
constexpr uint32_t HASH_MIX = 1566083941;
constexpr size_t LENGTH_SIZE = 4;

int32_t ReadInt(std::span<const uint8_t> bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}

} // namespace

int32_t TaggedFields::NameHash(std::string_view name)
{
    const std::u16string units = Utf16::FromUtf8(name);
    uint32_t h1 = HASH_SEED;
    uint32_t h2 = HASH_SEED;
    for (size_t i = 0; i < units.size(); i += 2) {
        h1 = (h1 * HASH_MULTIPLIER) ^ units[i];
        if (i + 1 < units.size()) {
            h2 = (h2 * HASH_MULTIPLIER) ^ units[i + 1];
        }
    }
    return static_cast<int32_t>(h1 + h2 * HASH_MIX);
}

void TaggedFields::Writer::Header(std::string_view name, FieldType type)
{
    Int(NameHash(name));
    bytes.push_back(static_cast<uint8_t>(type));
}

void TaggedFields::Writer::Int(int32_t value)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(bits >> shift));
    }
}

void TaggedFields::Writer::operator()(std::string_view name, const int32_t& value)
{
    Header(name, FieldType::Int);
    Int(value);
}

void TaggedFields::Writer::operator()(std::string_view name, const float& value)
{
    Header(name, FieldType::Float);
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    Int(bits);
}

void TaggedFields::Writer::operator()(std::string_view name, const std::string& value)
{
    Header(name, FieldType::String);
    Int(static_cast<int32_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

void TaggedFields::Writer::operator()(std::string_view name, const bool& value)
{
    Header(name, FieldType::Bool);
    bytes.push_back(value ? 1 : 0);
}

void TaggedFields::Writer::operator()(std::string_view name, const uint8_t& value)
{
    Header(name, FieldType::Byte);
    bytes.push_back(value);
}

void TaggedFields::Writer::operator()(std::string_view name, const std::vector<uint8_t>& value)
{
    Header(name, FieldType::ByteArray);
    Int(static_cast<int32_t>(value.size()));
    bytes.insert(bytes.end(), value.begin(), value.end());
}

void TaggedFields::Writer::operator()(std::string_view name, const glm::ivec2& value)
{
    Header(name, FieldType::Int2);
    Int(value.x);
    Int(value.y);
}

void TaggedFields::Writer::operator()(std::string_view name, const glm::ivec3& value)
{
    Header(name, FieldType::Int3);
    Int(value.x);
    Int(value.y);
    Int(value.z);
}

void TaggedFields::Writer::operator()(std::string_view name, const glm::ivec4& value)
{
    Header(name, FieldType::Int4);
    Int(value.x);
    Int(value.y);
    Int(value.z);
    Int(value.w);
}

bool TaggedFields::Setter::Claim(std::string_view name, bool hasTag, FieldType fieldType)
{
    if (matched || NameHash(name) != hash) {
        return false;
    }
    matched = true;
    if (!hasTag || fieldType != type) {
        throw CodecError("a tagged field holds a value of another type than its field");
    }
    return true;
}

void TaggedFields::Setter::operator()(std::string_view name, int32_t& field)
{
    if (Claim(name, true, FieldType::Int)) {
        field = ReadInt(value, 0);
    }
}

void TaggedFields::Setter::operator()(std::string_view name, float& field)
{
    if (Claim(name, true, FieldType::Float)) {
        std::memcpy(&field, value.data(), sizeof(field));
    }
}

void TaggedFields::Setter::operator()(std::string_view name, std::string& field)
{
    if (Claim(name, true, FieldType::String)) {
        field.assign(reinterpret_cast<const char*>(value.data()) + LENGTH_SIZE,
                     value.size() - LENGTH_SIZE);
    }
}

void TaggedFields::Setter::operator()(std::string_view name, bool& field)
{
    if (Claim(name, true, FieldType::Bool)) {
        field = value[0] != 0;
    }
}

void TaggedFields::Setter::operator()(std::string_view name, uint8_t& field)
{
    if (Claim(name, true, FieldType::Byte)) {
        field = value[0];
    }
}

void TaggedFields::Setter::operator()(std::string_view name, std::vector<uint8_t>& field)
{
    if (Claim(name, true, FieldType::ByteArray)) {
        field.assign(value.begin() + LENGTH_SIZE, value.end());
    }
}

void TaggedFields::Setter::operator()(std::string_view name, glm::ivec2& field)
{
    if (Claim(name, true, FieldType::Int2)) {
        field = {ReadInt(value, 0), ReadInt(value, 4)};
    }
}

void TaggedFields::Setter::operator()(std::string_view name, glm::ivec3& field)
{
    if (Claim(name, true, FieldType::Int3)) {
        field = {ReadInt(value, 0), ReadInt(value, 4), ReadInt(value, 8)};
    }
}

void TaggedFields::Setter::operator()(std::string_view name, glm::ivec4& field)
{
    if (Claim(name, true, FieldType::Int4)) {
        field = {ReadInt(value, 0), ReadInt(value, 4), ReadInt(value, 8), ReadInt(value, 12)};
    }
}

size_t TaggedFields::ValueSize(FieldType type, std::span<const uint8_t> rest)
{
    size_t size = 0;
    switch (type) {
    case FieldType::Int:
    case FieldType::Float:
        size = 4;
        break;
    case FieldType::Bool:
    case FieldType::Byte:
        size = 1;
        break;
    case FieldType::String:
    case FieldType::ByteArray: {
        if (rest.size() < LENGTH_SIZE) {
            throw CodecError("a tagged field's length runs past the end");
        }
        const int32_t length = ReadInt(rest, 0);
        if (length < 0) {
            throw CodecError("a tagged field has a negative length");
        }
        size = LENGTH_SIZE + static_cast<size_t>(length);
        break;
    }
    case FieldType::Int2:
        size = 8;
        break;
    case FieldType::Int3:
        size = 12;
        break;
    case FieldType::Int4:
        size = 16;
        break;
    default:
        return 0;
    }
    if (size > rest.size()) {
        throw CodecError("a tagged field's value runs past the end");
    }
    return size;
}

} // namespace palomir
