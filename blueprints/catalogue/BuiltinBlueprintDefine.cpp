/*
 * Finds the blueprint behind a stored id, first among the built-in entries and then in the
 * player's collection. `Resolve` is the entry point that also works while there is no catalogue.
 */
#include "blueprints/catalogue/BuiltinBlueprintDefine.h"

#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/root/GlobalData.h"

namespace palomir {

const BuiltinBlueprintDefine* BuiltinBlueprintDefine::Current()
{
    const Ref<GlobalData> root = GlobalData::Instance();
    // The root keeps ownership; the caller gets a plain pointer.
    return root ? root->builtinBlueprintDefine.get() : nullptr;
}

std::shared_ptr<const BluePrint>
BuiltinBlueprintDefine::operator[](const std::string& uniqueId) const
{
    // A built-in entry hides a collection blueprint with the same id.
    if (const BuiltinBlueprintInfo* info = FindInfo(uniqueId)) {
        return info->blueprint;
    }
    return BlueprintCollection::GetBlueprint(uniqueId);
}

const BuiltinBlueprintInfo* BuiltinBlueprintDefine::GetBuiltinInfo(const BluePrint& blueprint) const
{
    for (const BuiltinBlueprintInfo& info : builtinBlueprintInfos) {
        // Compares addresses, so a copy of a built-in blueprint has no entry here.
        if (info.blueprint.get() == &blueprint) {
            return &info;
        }
    }
    return nullptr;
}

const BuiltinBlueprintInfo* BuiltinBlueprintDefine::FindInfo(const std::string& uniqueId) const
{
    for (const BuiltinBlueprintInfo& info : builtinBlueprintInfos) {
        // Entries without a blueprint are passed over.
        if (info.blueprint && info.blueprint->UniqueId() == uniqueId) {
            return &info;
        }
    }
    return nullptr;
}

std::shared_ptr<const BluePrint> BuiltinBlueprintDefine::Resolve(const std::string& uniqueId)
{
    if (const BuiltinBlueprintDefine* catalogue = Current()) {
        return (*catalogue)[uniqueId];
    }
    return BlueprintCollection::GetBlueprint(uniqueId);
}

} // namespace palomir
