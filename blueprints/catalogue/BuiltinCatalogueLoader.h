// Reads the built-in blueprint catalogue from the game's content.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class BuiltinBlueprintDefine;

/// The catalogue is text: assets/blueprints/catalogue.json lists the entries in their frozen
/// order, with names, tags, levels, prices and rewards; each entry's cells
/// are a blueprint file baked at build time from its drawing, named after the entry's key.
/// Loading checks every field and throws `ContentError` naming the file and field.
class BuiltinCatalogueLoader {
public:
    /// The bytes of the baked blueprint file of a key; nothing when there is none.
    using BakedFiles = std::function<std::optional<std::vector<uint8_t>>(const std::string& key)>;

    /// Reads the catalogue text; `fileName` names it in errors.
    static std::shared_ptr<const BuiltinBlueprintDefine>
    Load(const std::string& text, const std::string& fileName, const BakedFiles& files);
    /// The catalogue of the game's folders.
    static std::shared_ptr<const BuiltinBlueprintDefine> LoadFiles(const std::string& assetDir,
                                                                   const std::string& bakedDir);

    static std::string DefaultFile(const std::string& assetDir);
    /// Where the baked blueprint file of a key lies.
    static std::string BakedFile(const std::string& bakedDir, const std::string& key);
    /// The tag flag of a name as the model spells it ("Housing", "Goverment"); none for an
    /// unknown name.
    static std::optional<int32_t> CategoryFlag(const std::string& name);
};

} // namespace palomir
