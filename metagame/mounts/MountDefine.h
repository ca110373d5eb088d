// The mount catalogue and the equipped mount.
#pragma once

#include "metagame/mounts/ShopMountInfo.h"
#include "metagame/products/ProductProvider.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class CatalogueFile;

/// Every mount in shop order: a mount's product id is its position, feature 1 of the products.
/// Read from the game's content at start-up.
class MountDefine : public ProductProvider {
public:
    static constexpr int FEATURE_ID = 1;
    /// The mount ridden when nothing else was chosen.
    static constexpr int DEFAULT_MOUNT = 3;
    /// Bits of the equipped-mount record: product ids 0 to 1023.
    static constexpr int EQUIPPED_BITS = 10;

    int FeatureId() const override { return FEATURE_ID; }
    size_t Count() const override { return shopMountModels.size(); }
    ProductInfo* At(size_t index) override { return shopMountModels[index].get(); }

    /// The first mount with that model id; the first mount when none has it (or nullptr for an
    /// empty catalogue).
    const ShopMountInfo* FindMount(std::string_view mountId) const;
    /// The mount with that product id; the first mount when there is none.
    const ShopMountInfo* FindMount(int prodId) const;
    /// The mount with that product id, or nullptr.
    const ShopMountInfo* FindMountInfo(int prodId) const;
    std::vector<const ShopMountInfo*> Flying() const;
    std::vector<const ShopMountInfo*> Ground() const;

    /// The equipped mount's product id (preference "MountingModelId").
    static int MountingModelId();
    static void SetMountingModelId(int prodId);
    /// The 10 bits of an equipped id, lowest first, as the server's record holds them.
    static std::vector<bool> EquippedBits(int prodId);

    std::vector<std::unique_ptr<ShopMountInfo>> shopMountModels;
};

/// Reads the mount catalogue from the game's content; a wrong field throws
/// `std::runtime_error` naming the file and the field.
class MountCatalogueLoader {
public:
    static std::string DefaultFile(const std::string& assetFolder);
    static std::shared_ptr<MountDefine> LoadFile(const std::string& path);
    static std::shared_ptr<MountDefine> Parse(const std::string& text, const std::string& name);

private:
    static std::shared_ptr<MountDefine> Read(const CatalogueFile& file);
};

} // namespace palomir
