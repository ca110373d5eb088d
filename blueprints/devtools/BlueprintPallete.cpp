/*
 * Keeps colour-to-block pairs as a plain list and stores them through DataManager as an object
 * graph. The binding describes the stored classes, builds the graph when saving and reads it back
 * when loading, so a change to the entry's members has to be made in all three places. Lookups
 * walk the list from the front, and the first entry for a colour decides.
 */
#include "blueprints/devtools/BlueprintPallete.h"

#include <cmath>

#include "foundation/codecs/NrbfBinding.h"
#include "foundation/files/DataManager.h"

namespace palomir {

/// The stored table: a list of entries holding the colour's bytes as four numbers 0 to 255 and
/// the block id. Class and member names are in developers' files: never rename them.
template<>
struct NrbfBinding<BlueprintPallete> {
    static const std::shared_ptr<const NrbfClass>& EntryClass()
    {
        using P = NrbfPrimitive;
        // One shared description, built on first use; ToGraph and Classes both refer to this same
        // object.
        static const auto entry =
            std::make_shared<const NrbfClass>(NrbfClass{"Palomir.SerializedPalleteEntry",
                                                        NRBF_GAME_LIBRARY,
                                                        {
                                                            {"r", NrbfType::Of(P::Single)},
                                                            {"g", NrbfType::Of(P::Single)},
                                                            {"b", NrbfType::Of(P::Single)},
                                                            {"a", NrbfType::Of(P::Single)},
                                                            {"blockId", NrbfType::Of(P::Int32)},
                                                        },
                                                        false});
        return entry;
    }
    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes()
    {
        // The list class must stay first, because ToGraph takes Classes()[0] as the class of the
        // outer object.
        static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
            Nrbf::ListClass(EntryClass()->AsType(), "Palomir.SerializedPalleteEntry, Palomir"),
            EntryClass()};
        return classes;
    }
    static NrbfValue ToGraph(const BlueprintPallete& table)
    {
        auto items = NrbfArray::Make(EntryClass()->AsType());
        for (const auto& [color, id] : table.blockPallete) {
            auto object = NrbfObject::Make(EntryClass());
            // Values are positional here: they must follow the member order r, g, b, a, blockId of
            // EntryClass, while FromGraph reads them by name.
            object->values = {static_cast<float>(color.r), static_cast<float>(color.g),
                              static_cast<float>(color.b), static_cast<float>(color.a), id};
            items->elements.emplace_back(std::move(object));
        }
        return Nrbf::MakeList(Classes()[0], items);
    }
    static BlueprintPallete FromGraph(const NrbfValue& graph)
    {
        const auto byte = [](float v) {
            // Truncates, then clamps: 254.9 gives 254, 300 gives 255 and -5 gives 0.
            return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
        };
        BlueprintPallete table;
        for (const NrbfValue& item : Nrbf::ListItems(graph)) {
            const auto* object = std::get_if<NrbfObjectPtr>(&item);
            // Elements that are not objects, or are null, are skipped and the rest of the table
            // still loads.
            if (!object || !*object) {
                continue;
            }
            const NrbfObject& o = **object;
            const VoxColor color{byte(o.As<float>("r")), byte(o.As<float>("g")),
                                 byte(o.As<float>("b")), byte(o.As<float>("a"))};
            // Appended without a duplicate check: should a file hold a colour twice, both entries
            // stay, and Find and Set use the first.
            table.blockPallete.emplace_back(color, o.As<int32_t>("blockId"));
        }
        return table;
    }
};

std::optional<int32_t> BlueprintPallete::Find(VoxColor color) const
{
    for (const auto& [c, id] : blockPallete) {
        if (c == color) {
            return id;
        }
    }
    return std::nullopt;
}

void BlueprintPallete::Set(VoxColor color, int32_t blockId)
{
    for (auto& [c, id] : blockPallete) {
        if (c == color) {
            id = blockId;
            return;
        }
    }
    blockPallete.emplace_back(color, blockId);
}

BlueprintPallete BlueprintPallete::Load()
{
    return DataManager::Load<BlueprintPallete>(FILE_NAME, FOLDER, BlueprintPallete{});
}

void BlueprintPallete::Save() const
{
    DataManager::Save(FILE_NAME, FOLDER, *this);
}

} // namespace palomir
