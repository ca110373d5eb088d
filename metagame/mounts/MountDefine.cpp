/*
 * Loads the mount catalogue from JSON and looks mounts up in it, by text id or by number. The
 * number is a mount's position in the file's list, so the order of entries is part of the data:
 * moving one changes what saved numbers refer to. The mounted model and the old purchase flags
 * live in Prefs, apart from the catalogue. LoadFile and Parse differ only in where the text comes
 * from; both end in Read.
 */
#include "metagame/mounts/MountDefine.h"

#include "metagame/products/CatalogueFile.h"
#include "platform/Json.h"
#include "platform/Prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr const char* MOUNTING_MODEL_ID = "MountingModelId";
constexpr const char* CATALOGUE_FILE = "/mounts/mounts.json";

} // namespace

bool ShopMountInfo::IsPurchasedOld() const
{
    // The mount's id is itself the Prefs key; a missing entry reads as 0, not purchased.
    return Prefs::GetInt(mountID, 0) == 1;
}

// An unknown id yields the first mount, so null means an empty catalogue and a caller cannot tell
// a miss from a hit on the first entry.
const ShopMountInfo* MountDefine::FindMount(std::string_view mountId) const
{
    for (const auto& mount : shopMountModels) {
        if (mount->mountID == mountId) {
            return mount.get();
        }
    }
    return shopMountModels.empty() ? nullptr : shopMountModels.front().get();
}

const ShopMountInfo* MountDefine::FindMount(int prodId) const
{
    // FindMountInfo is the strict lookup, with null for a number out of range; this one falls back
    // to the first mount, which suits a saved number the catalogue no longer reaches.
    if (const ShopMountInfo* mount = FindMountInfo(prodId)) {
        return mount;
    }
    return shopMountModels.empty() ? nullptr : shopMountModels.front().get();
}

const ShopMountInfo* MountDefine::FindMountInfo(int prodId) const
{
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (prodId < 0 || static_cast<size_t>(prodId) >= shopMountModels.size()) {
        return nullptr;
    }
    return shopMountModels[static_cast<size_t>(prodId)].get();
}

// The pointers refer to the catalogue's own entries in file order, and must not outlive it.
std::vector<const ShopMountInfo*> MountDefine::Flying() const
{
    std::vector<const ShopMountInfo*> mounts;
    for (const auto& mount : shopMountModels) {
        if (mount->IsFlying()) {
            mounts.push_back(mount.get());
        }
    }
    return mounts;
}

std::vector<const ShopMountInfo*> MountDefine::Ground() const
{
    std::vector<const ShopMountInfo*> mounts;
    for (const auto& mount : shopMountModels) {
        if (mount->IsGround()) {
            mounts.push_back(mount.get());
        }
    }
    return mounts;
}

int MountDefine::MountingModelId()
{
    return Prefs::GetInt(MOUNTING_MODEL_ID, DEFAULT_MOUNT);
}

void MountDefine::SetMountingModelId(int prodId)
{
    // The number is stored unchecked; range is dealt with at lookup.
    Prefs::SetInt(MOUNTING_MODEL_ID, prodId);
}

std::vector<bool> MountDefine::EquippedBits(int prodId)
{
    std::vector<bool> bits(EQUIPPED_BITS, false);
    for (int i = 0; i < EQUIPPED_BITS; ++i) {
        // Lowest bit first: 5 is binary 101, so entries 0 and 2 are true. Bits from EQUIPPED_BITS
        // upwards are dropped.
        bits[static_cast<size_t>(i)] = ((prodId >> i) & 1) != 0;
    }
    return bits;
}

std::string MountCatalogueLoader::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

namespace {

/// Three numbers, x, y and z.
glm::vec3 ReadVector(const CatalogueFile& file, const Json& entry, const char* key,
                     const std::string& where)
{
    const auto found = entry.find(key);
    // The lines after this dereference `found`, so they depend on Fail not returning.
    if (found == entry.end() || !found->is_array() || found->size() != 3) {
        file.Fail(where + "." + key, "is not a list of three numbers");
    }
    glm::vec3 v{0.0f};
    for (int i = 0; i < 3; ++i) {
        const Json& n = (*found)[static_cast<size_t>(i)];
        if (!n.is_number()) {
            file.Fail(where + "." + key, "is not a list of three numbers");
        }
        v[i] = n.get<float>();
    }
    return v;
}

} // namespace

std::shared_ptr<MountDefine> MountCatalogueLoader::LoadFile(const std::string& path)
{
    return Read(CatalogueFile::Load(path));
}

std::shared_ptr<MountDefine> MountCatalogueLoader::Parse(const std::string& text,
                                                         const std::string& name)
{
    return Read(CatalogueFile(text, name));
}

std::shared_ptr<MountDefine> MountCatalogueLoader::Read(const CatalogueFile& file)
{
    auto catalogue = std::make_shared<MountDefine>();
    int index = 0;
    for (const Json& entry : file.List("mounts")) {
        // Names the entry for error messages, counting from 0: a bad scale in the third mount is
        // reported at mounts[2].riderPreview.scale.
        const std::string where = fmt::format("mounts[{}]", index++);
        auto mount = std::make_unique<ShopMountInfo>();
        mount->mountID = file.Read<std::string>(entry, "id", where);
        mount->displayName = file.Read<std::string>(entry, "name", where);
        mount->price = file.Read<int>(entry, "price", where);
        mount->currency =
            file.CurrencyOf(entry, "currency", where,
                            {Currency::Coin, Currency::Gem, Currency::Ticket, Currency::Ads});
        mount->gravity = file.Read<float>(entry, "gravity", where);
        mount->thumbnail = file.Read<std::string>(entry, "icon", where);
        // An optional key: without it the field keeps the default from ShopMountInfo.
        if (entry.contains("previewScale")) {
            mount->modelPreviewScale = file.Read<float>(entry, "previewScale", where);
        }
        // The whole block may be absent, but once present it needs its scale, position and
        // rotation.
        if (entry.contains("riderPreview")) {
            const Json& rider = entry.at("riderPreview");
            const std::string at = where + ".riderPreview";
            if (!rider.is_object()) {
                file.Fail(at, "is not an object");
            }
            mount->worldInfoPreviewScale = file.Read<float>(rider, "scale", at);
            mount->worldInfoPreviewPosition = ReadVector(file, rider, "position", at);
            mount->worldInfoPreviewRotation = ReadVector(file, rider, "rotation", at);
            // Zero would shrink the preview to nothing and a negative scale would mirror it.
            if (mount->worldInfoPreviewScale <= 0.0f) {
                file.Fail(at + ".scale", "is not above 0");
            }
        }
        // Appending in file order gives the mount its number: mounts[0] answers to 0.
        catalogue->shopMountModels.push_back(std::move(mount));
    }
    return catalogue;
}

} // namespace palomir
