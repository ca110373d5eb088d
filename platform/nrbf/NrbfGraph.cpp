/*
 * Builds and reads the in-memory object graph: objects hold one value per class member, and arrays
 * hold either a list of values or raw little-endian bytes. A lookup by member name goes through
 * the class to an index, and that index selects the value, so an object's values must stay in the
 * order of its class's members. For packed arrays, the element type's size turns a byte count into
 * a length and an index into an offset.
 */
#include "platform/nrbf/NrbfGraph.h"

#include <cstring>
#include <utility>

namespace palomir {

NrbfType NrbfClass::AsType() const
{
    if (library.empty()) {
        return {NrbfKind::SystemClass, NrbfPrimitive::Int32, name, {}};
    }
    return {NrbfKind::Class, NrbfPrimitive::Int32, name, library};
}

int NrbfClass::MemberIndex(std::string_view member) const
{
    // With duplicate names the first member wins.
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

NrbfValue ZeroOf(const NrbfType& type)
{
    // Text, class and array members all start as null, so a new text member is null and not an
    // empty string.
    if (type.kind != NrbfKind::Primitive) {
        return nullptr;
    }
    switch (type.primitive) {
    case NrbfPrimitive::Boolean:
        return false;
    case NrbfPrimitive::Byte:
        // The exact type picks the variant's alternative, and `As<T>` matches only that one: an
        // Int16 member read as `int32_t` throws.
        return uint8_t{0};
    case NrbfPrimitive::SByte:
        return int8_t{0};
    case NrbfPrimitive::Int16:
        return int16_t{0};
    case NrbfPrimitive::UInt16:
        return uint16_t{0};
    case NrbfPrimitive::Int32:
        return int32_t{0};
    case NrbfPrimitive::UInt32:
        return uint32_t{0};
    case NrbfPrimitive::Int64:
        return int64_t{0};
    case NrbfPrimitive::UInt64:
        return uint64_t{0};
    case NrbfPrimitive::Single:
        return 0.0f;
    case NrbfPrimitive::Double:
        return 0.0;
    }
    return nullptr;
}

} // namespace

NrbfObjectPtr NrbfObject::Make(std::shared_ptr<const NrbfClass> type)
{
    auto object = std::make_shared<NrbfObject>();
    object->values.reserve(type->members.size());
    for (const NrbfMember& member : type->members) {
        object->values.push_back(ZeroOf(member.type));
    }
    // Moved only after the loop, which still reads the members through `type`.
    object->type = std::move(type);
    return object;
}

const NrbfValue& NrbfObject::Get(std::string_view member) const
{
    const int index = type->MemberIndex(member);
    if (index < 0) {
        throw NrbfError(type->name + " has no member " + std::string(member));
    }
    return values[static_cast<size_t>(index)];
}

NrbfValue& NrbfObject::Get(std::string_view member)
{
    // `as_const` selects the const overload; without it this would call itself forever. Casting
    // const away is valid because this object is not const here.
    return const_cast<NrbfValue&>(std::as_const(*this).Get(member));
}

NrbfArrayPtr NrbfArray::Bytes(std::vector<uint8_t> bytes)
{
    // `packed` stays false: the Byte element type alone makes `IsPacked` true.
    auto array = Make(NrbfType::Of(NrbfPrimitive::Byte));
    array->bytes = std::move(bytes);
    return array;
}

NrbfArrayPtr NrbfArray::Packed(NrbfPrimitive primitive, std::vector<uint8_t> bytes)
{
    auto array = Make(NrbfType::Of(primitive));
    array->bytes = std::move(bytes);
    array->packed = true;
    return array;
}

size_t NrbfArray::Size() const
{
    if (!IsPacked()) {
        return elements.size();
    }
    // Whole elements only: 10 bytes of Int32 give 10 / 4 = 2.
    return bytes.size() / NrbfPrimitiveSize(element.primitive);
}

namespace {

template<class T>
T PackedAt(const std::vector<uint8_t>& bytes, size_t i)
{
    T value;
    // Copied because the offset in a byte vector need not be aligned for T. Int32 element 2 starts
    // at byte 8.
    std::memcpy(&value, bytes.data() + i * sizeof(T), sizeof(T));
    return value;
}

} // namespace

NrbfValue NrbfArray::At(size_t i) const
{
    if (!IsPacked()) {
        // Past the end this throws `std::out_of_range`, not `NrbfError`.
        return elements.at(i);
    }
    // The reads below do no bounds check of their own.
    if (i >= Size()) {
        throw NrbfError("an array index lies past its end");
    }
    switch (element.primitive) {
    case NrbfPrimitive::Boolean:
        return bytes[i] != 0;
    case NrbfPrimitive::Byte:
        return bytes[i];
    case NrbfPrimitive::SByte:
        return PackedAt<int8_t>(bytes, i);
    case NrbfPrimitive::Int16:
        return PackedAt<int16_t>(bytes, i);
    case NrbfPrimitive::UInt16:
        return PackedAt<uint16_t>(bytes, i);
    case NrbfPrimitive::Int32:
        return PackedAt<int32_t>(bytes, i);
    case NrbfPrimitive::UInt32:
        return PackedAt<uint32_t>(bytes, i);
    case NrbfPrimitive::Int64:
        return PackedAt<int64_t>(bytes, i);
    case NrbfPrimitive::UInt64:
        return PackedAt<uint64_t>(bytes, i);
    case NrbfPrimitive::Single:
        return PackedAt<float>(bytes, i);
    case NrbfPrimitive::Double:
        return PackedAt<double>(bytes, i);
    }
    throw NrbfError("an array of an unknown primitive type");
}

// These sizes must equal the `sizeof(T)` that `At` reads with, or its bounds check would not fit
// its offsets.
size_t NrbfPrimitiveSize(NrbfPrimitive p)
{
    switch (p) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
        return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
        return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
        return 4;
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::Double:
        return 8;
    }
    // Nonzero, so that `Size` never divides by zero; `At` throws for such a type.
    return 1;
}

} // namespace palomir
