// The emote catalogue.
#pragma once

#include "metagame/emotes/GestureData.h"
#include "metagame/products/ProductProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class CatalogueFile;

/// Every emote in picker order: an emote's product id is its position, feature 3 of the
/// products. Read from the game's content at start-up.
class GestureDataset : public ProductProvider {
public:
    static constexpr int FEATURE_ID = 3;

    int FeatureId() const override { return FEATURE_ID; }
    size_t Count() const override { return gestureDataList.size(); }
    ProductInfo* At(size_t index) override { return gestureDataList[index].get(); }

    std::vector<std::unique_ptr<GestureData>> gestureDataList;
};

/// Reads the emote catalogue: each emote's name, icon, price and clips (in the clip text
/// form). A wrong field throws `std::runtime_error` naming the file and the field.
class GestureCatalogueLoader {
public:
    static std::string DefaultFile(const std::string& assetFolder);
    static std::shared_ptr<GestureDataset> LoadFile(const std::string& path);
    static std::shared_ptr<GestureDataset> Parse(const std::string& text, const std::string& name);

private:
    static std::shared_ptr<GestureDataset> Read(const CatalogueFile& file);
};

} // namespace palomir
