// Reads the costume catalogue from the game's content.
#pragma once

#include <memory>
#include <string>

namespace palomir {

class CatalogueFile;
class CostumePartDefine;

/// The costume catalogue is text: each part's id, name, slot and price, and either the boxes
/// of its pieces, bone by bone, or its face as a pixel map. Loading checks every field and
/// names the file and field that is wrong.
class CostumeCatalogueLoader {
public:
    /// The catalogue's file under the content folder.
    static std::string DefaultFile(const std::string& assetFolder);
    /// Throws `std::runtime_error` naming the file and field at the first fault.
    static std::shared_ptr<CostumePartDefine> LoadFile(const std::string& path);
    static std::shared_ptr<CostumePartDefine> Parse(const std::string& text,
                                                    const std::string& name);
    static std::shared_ptr<CostumePartDefine> Read(const CatalogueFile& file);
};

} // namespace palomir
