#include "platform/nrbf/NrbfGraph.h"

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
    if (type.kind != NrbfKind::Primitive) {
        return nullptr;
    }
    switch (type.primitive) {
    case NrbfPrimitive::Boolean:
        return false;
    case NrbfPrimitive::Byte:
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
    return const_cast<NrbfValue&>(std::as_const(*this).Get(member));
}

NrbfArrayPtr NrbfArray::Bytes(std::vector<uint8_t> bytes)
{
    auto array = Make(NrbfType::Of(NrbfPrimitive::Byte));
    array->bytes = std::move(bytes);
    return array;
}

} // namespace palomir
