// The object graph that the binary object-graph format stores: classes, objects and arrays.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace palomir {

/// Bytes that are not a graph of the listed types, or a graph that cannot be written.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The primitive types of the format, with their stored codes.
enum class NrbfPrimitive : uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

/// How a member or array element is declared, with its stored code.
enum class NrbfKind : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// A declared type: a primitive, a text, any object, a named class or an array.
struct NrbfType {
    NrbfKind kind = NrbfKind::Object;
    NrbfPrimitive primitive = NrbfPrimitive::Int32; // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class

    static NrbfType Of(NrbfPrimitive p) { return {NrbfKind::Primitive, p, {}, {}}; }
    static NrbfType String() { return {NrbfKind::String, NrbfPrimitive::Int32, {}, {}}; }
    static NrbfType ArrayOf(NrbfPrimitive p) { return {NrbfKind::PrimitiveArray, p, {}, {}}; }
    static NrbfType StringArray() { return {NrbfKind::StringArray, NrbfPrimitive::Int32, {}, {}}; }

    bool operator==(const NrbfType&) const = default;
};

struct NrbfMember {
    std::string name;
    NrbfType type;
    bool operator==(const NrbfMember&) const = default;
};

/// A class as stored: its full name (namespace and name), its library (empty for the
/// system's own classes), and its members in order. A value type is stored inside whatever
/// holds it; a reference type once, by id.
struct NrbfClass {
    std::string name;
    std::string library;
    std::vector<NrbfMember> members;
    bool isValueType = false;

    /// The type under which members and arrays declare this class.
    NrbfType AsType() const;
    /// The index of a member, or -1.
    int MemberIndex(std::string_view member) const;
    bool operator==(const NrbfClass&) const = default;
};

struct NrbfObject;
struct NrbfArray;
using NrbfObjectPtr = std::shared_ptr<NrbfObject>;
using NrbfArrayPtr = std::shared_ptr<NrbfArray>;

/// One value: null, a primitive, a text, an object or an array.
using NrbfValue =
    std::variant<std::nullptr_t, bool, uint8_t, int8_t, int16_t, uint16_t, int32_t, uint32_t,
                 int64_t, uint64_t, float, double, std::string, NrbfObjectPtr, NrbfArrayPtr>;

/// An instance of a class: one value a member, in the class's order.
struct NrbfObject {
    std::shared_ptr<const NrbfClass> type;
    std::vector<NrbfValue> values;

    /// An object whose members hold zero, false or null as their types say.
    static NrbfObjectPtr Make(std::shared_ptr<const NrbfClass> type);
    /// The value of a member; throws `NrbfError` for a member the class lacks.
    const NrbfValue& Get(std::string_view member) const;
    NrbfValue& Get(std::string_view member);
    /// The value as T; throws `NrbfError` when it holds another kind.
    template<class T>
    const T& As(std::string_view member) const;
};

/// A one-dimensional array. The elements of a primitive array may lie packed in `bytes`,
/// little-endian, one after the other: a byte array always keeps them so, and reading gives every
/// primitive array in that form. Every other array keeps its elements in `elements`.
struct NrbfArray {
    NrbfType element;
    std::vector<NrbfValue> elements;
    std::vector<uint8_t> bytes;
    /// The elements of a primitive array of another type than bytes lie in `bytes`.
    bool packed = false;

    bool IsBytes() const
    {
        return element.kind == NrbfKind::Primitive && element.primitive == NrbfPrimitive::Byte;
    }
    bool IsPacked() const { return IsBytes() || packed; }
    size_t Size() const;
    /// Element `i` as a value, whichever form the array keeps.
    NrbfValue At(size_t i) const;
    static NrbfArrayPtr Make(NrbfType element)
    {
        return std::make_shared<NrbfArray>(NrbfArray{std::move(element), {}, {}, false});
    }
    static NrbfArrayPtr Bytes(std::vector<uint8_t> bytes);
    /// A primitive array whose elements lie packed, little-endian, in `bytes`.
    static NrbfArrayPtr Packed(NrbfPrimitive primitive, std::vector<uint8_t> bytes);
};

/// The bytes one element of a primitive type takes.
size_t NrbfPrimitiveSize(NrbfPrimitive primitive);

template<class T>
const T& NrbfObject::As(std::string_view member) const
{
    const T* value = std::get_if<T>(&Get(member));
    if (value == nullptr) {
        throw NrbfError("the member " + std::string(member) + " holds another kind of value");
    }
    return *value;
}

} // namespace palomir
