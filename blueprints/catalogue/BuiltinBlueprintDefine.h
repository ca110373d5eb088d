// The game's built-in blueprint catalogue.
#pragma once

#include "blueprints/catalogue/BuiltinBlueprintInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class BluePrint;

/// The ordered list of built-in entries. Entry order, blueprint names and cells are stored in
/// players' worlds and owned lists: append, never reorder or change. Read-only once loaded.
class BuiltinBlueprintDefine {
public:
    std::vector<BuiltinBlueprintInfo> builtinBlueprintInfos;

    /// The catalogue the game runs with: the root's, or none before it has one.
    static const BuiltinBlueprintDefine* Current();

    /// The blueprint of the first entry with that id, else the local collection's, else none.
    /// The one lookup from a stored id to a blueprint.
    std::shared_ptr<const BluePrint> operator[](const std::string& uniqueId) const;
    /// The entry holding that very blueprint object (not merely one with the same id).
    const BuiltinBlueprintInfo* GetBuiltinInfo(const BluePrint& blueprint) const;
    bool IsBuiltin(const BluePrint& blueprint) const { return GetBuiltinInfo(blueprint); }
    /// The entry whose blueprint has that id, or none.
    const BuiltinBlueprintInfo* FindInfo(const std::string& uniqueId) const;

    /// The same lookup with or without a catalogue: the collection alone when there is none.
    static std::shared_ptr<const BluePrint> Resolve(const std::string& uniqueId);
};

} // namespace palomir
