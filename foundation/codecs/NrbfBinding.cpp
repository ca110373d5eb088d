#include "foundation/codecs/NrbfBinding.h"

namespace palomir {
namespace {

const std::string BYTE_ARRAY_NAME =
    "System.Byte[], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

} // namespace

std::shared_ptr<const NrbfClass> NrbfValueKeyPairClass(const NrbfType& key,
                                                       const std::string& keyName,
                                                       const NrbfType& value,
                                                       const std::string& valueName)
{
    return std::make_shared<NrbfClass>(
        NrbfClass{"Palomir.ValueKeyPair`2[[" + keyName + "],[" + valueName + "]]",
                  NRBF_GAME_LIBRARY,
                  {{"Key", key}, {"Value", value}},
                  false});
}

const std::vector<std::shared_ptr<const NrbfClass>>&
NrbfBinding<std::vector<std::string>>::Classes()
{
    static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
        Nrbf::ListClass(NrbfType::String(), Nrbf::SYSTEM_STRING_NAME)};
    return classes;
}

NrbfValue NrbfBinding<std::vector<std::string>>::ToGraph(const std::vector<std::string>& value)
{
    auto items = NrbfArray::Make(NrbfType::String());
    items->elements.assign(value.begin(), value.end());
    return Nrbf::MakeList(Classes()[0], items);
}

std::vector<std::string> NrbfBinding<std::vector<std::string>>::FromGraph(const NrbfValue& graph)
{
    std::vector<std::string> texts;
    for (const NrbfValue& item : Nrbf::ListItems(graph)) {
        // A null text in the list reads as an empty one.
        const auto* text = std::get_if<std::string>(&item);
        texts.push_back(text != nullptr ? *text : std::string());
    }
    return texts;
}

const std::vector<std::shared_ptr<const NrbfClass>>&
NrbfBinding<std::vector<std::vector<uint8_t>>>::Classes()
{
    static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
        Nrbf::ListClass(NrbfType::ArrayOf(NrbfPrimitive::Byte), BYTE_ARRAY_NAME)};
    return classes;
}

NrbfValue NrbfBinding<std::vector<std::vector<uint8_t>>>::ToGraph(
    const std::vector<std::vector<uint8_t>>& value)
{
    auto items = NrbfArray::Make(NrbfType::ArrayOf(NrbfPrimitive::Byte));
    for (const auto& bytes : value) {
        items->elements.emplace_back(NrbfArray::Bytes(bytes));
    }
    return Nrbf::MakeList(Classes()[0], items);
}

std::vector<std::vector<uint8_t>>
NrbfBinding<std::vector<std::vector<uint8_t>>>::FromGraph(const NrbfValue& graph)
{
    std::vector<std::vector<uint8_t>> arrays;
    for (const NrbfValue& item : Nrbf::ListItems(graph)) {
        const auto* array = std::get_if<NrbfArrayPtr>(&item);
        arrays.push_back(array != nullptr && *array ? (*array)->bytes : std::vector<uint8_t>());
    }
    return arrays;
}

} // namespace palomir
