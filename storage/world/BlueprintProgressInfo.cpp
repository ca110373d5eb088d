/*
 * Converts a list of blueprint progress records to an NRBF object graph and back. One shared
 * record class fixes the member names, types and order for both directions: writing fills an
 * object's values by position, while reading looks them up by name. Reading is lenient about list
 * items that hold no object and about a missing ID or progress array.
 */
#include "storage/world/BlueprintProgressInfo.h"

namespace palomir {

namespace {

// Built once and shared, so the list class, the item array and every written object point to the
// same definition.
const std::shared_ptr<const NrbfClass>& RecordClass()
{
    using P = NrbfPrimitive;
    static const auto record =
        std::make_shared<const NrbfClass>(NrbfClass{"Palomir.BlueprintProgressInfo",
                                                    NRBF_GAME_LIBRARY,
                                                    {
                                                        {"blueprintID", NrbfType::String()},
                                                        {"rotation", NrbfType::Of(P::Byte)},
                                                        {"positionX", NrbfType::Of(P::Int32)},
                                                        {"positionY", NrbfType::Of(P::Int32)},
                                                        {"positionZ", NrbfType::Of(P::Int32)},
                                                        {"progress", NrbfType::ArrayOf(P::Byte)},
                                                    },
                                                    false});
    return record;
}

} // namespace

// The order matters: ToGraph takes element 0 as the list's class, so the list must stay ahead of
// the record.
const std::vector<std::shared_ptr<const NrbfClass>>&
NrbfBinding<std::vector<BlueprintProgressInfo>>::Classes()
{
    static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
        Nrbf::ListClass(RecordClass()->AsType(), "Palomir.BlueprintProgressInfo, Palomir"),
        RecordClass()};
    return classes;
}

NrbfValue NrbfBinding<std::vector<BlueprintProgressInfo>>::ToGraph(
    const std::vector<BlueprintProgressInfo>& value)
{
    auto items = NrbfArray::Make(RecordClass()->AsType());
    for (const BlueprintProgressInfo& info : value) {
        auto object = NrbfObject::Make(RecordClass());
        // Values are matched to members by position alone, so this order must follow the member
        // list in RecordClass. A position of (4, 70, -3) fills slots 2, 3 and 4, after the ID and
        // rotation and before the progress bytes in slot 5.
        object->values = {info.blueprintID, info.rotation,   info.position.x,
                          info.position.y,  info.position.z, NrbfArray::Bytes(info.progress)};
        items->elements.emplace_back(std::move(object));
    }
    return Nrbf::MakeList(Classes()[0], items);
}

std::vector<BlueprintProgressInfo>
NrbfBinding<std::vector<BlueprintProgressInfo>>::FromGraph(const NrbfValue& graph)
{
    std::vector<BlueprintProgressInfo> infos;
    for (const NrbfValue& item : Nrbf::ListItems(graph)) {
        const auto* object = std::get_if<NrbfObjectPtr>(&item);
        // A null or non-object item is dropped without a placeholder, so the result can be shorter
        // than the list: three items with a null in the middle give two infos, and indexes no
        // longer match.
        if (!object || !*object) {
            continue;
        }
        const NrbfObject& o = **object;
        BlueprintProgressInfo info;
        // An ID that is not a string, such as null, keeps the default, and the record is still
        // returned.
        if (const auto* id = std::get_if<std::string>(&o.Get("blueprintID"))) {
            info.blueprintID = *id;
        }
        info.rotation = o.As<uint8_t>("rotation");
        info.position = {o.As<int32_t>("positionX"), o.As<int32_t>("positionY"),
                         o.As<int32_t>("positionZ")};
        // The value can hold the array alternative and still be a null pointer, so both are tested
        // before the bytes are read; otherwise progress keeps its default.
        if (const auto* progress = std::get_if<NrbfArrayPtr>(&o.Get("progress"));
            progress && *progress) {
            info.progress = (*progress)->bytes;
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

} // namespace palomir
