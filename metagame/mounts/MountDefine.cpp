#include "metagame/mounts/MountDefine.h"

#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palomir {

namespace {

constexpr const char* MOUNTING_MODEL_ID = "MountingModelId";
constexpr const char* CATALOGUE_FILE = "/mounts/mounts.json";

[[noreturn]] void Fail(const std::string& name, const std::string& field, const std::string& why)
{
    throw std::runtime_error(fmt::format("{}: {} {}", name, field, why));
}

Currency ParseCurrency(const std::string& text, const std::string& name, const std::string& field)
{
    if (text == "Coin") {
        return Currency::Coin;
    }
    if (text == "Gem") {
        return Currency::Gem;
    }
    if (text == "Ticket") {
        return Currency::Ticket;
    }
    if (text == "Ads") {
        return Currency::Ads;
    }
    Fail(name, field, "is not Coin, Gem, Ticket or Ads");
}

template<class T>
T Read(const Json& entry, const char* key, const std::string& name, const std::string& where)
{
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(name, where + "." + key, "is missing");
    }
    try {
        return found->get<T>();
    } catch (const Json::exception&) {
        Fail(name, where + "." + key, "has the wrong kind");
    }
}

} // namespace

bool ShopMountInfo::IsPurchasedOld() const
{
    return Prefs::GetInt(mountID, 0) == 1;
}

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
    if (const ShopMountInfo* mount = FindMountInfo(prodId)) {
        return mount;
    }
    return shopMountModels.empty() ? nullptr : shopMountModels.front().get();
}

const ShopMountInfo* MountDefine::FindMountInfo(int prodId) const
{
    if (prodId < 0 || static_cast<size_t>(prodId) >= shopMountModels.size()) {
        return nullptr;
    }
    return shopMountModels[static_cast<size_t>(prodId)].get();
}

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
    Prefs::SetInt(MOUNTING_MODEL_ID, prodId);
}

std::vector<bool> MountDefine::EquippedBits(int prodId)
{
    std::vector<bool> bits(EQUIPPED_BITS, false);
    for (int i = 0; i < EQUIPPED_BITS; ++i) {
        bits[static_cast<size_t>(i)] = ((prodId >> i) & 1) != 0;
    }
    return bits;
}

std::string MountCatalogueLoader::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

std::shared_ptr<MountDefine> MountCatalogueLoader::LoadFile(const std::string& path)
{
    const auto text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(path + " does not exist");
    }
    return Parse(*text, path);
}

std::shared_ptr<MountDefine> MountCatalogueLoader::Parse(const std::string& text,
                                                         const std::string& name)
{
    Json root;
    std::string error;
    if (!JsonText::Parse(text, root, &error)) {
        throw std::runtime_error(name + ": " + error);
    }
    if (!root.is_object() || !root.contains("mounts") || !root["mounts"].is_array()) {
        Fail(name, "mounts", "is not a list");
    }
    auto catalogue = std::make_shared<MountDefine>();
    int index = 0;
    for (const Json& entry : root["mounts"]) {
        const std::string where = fmt::format("mounts[{}]", index++);
        if (!entry.is_object()) {
            Fail(name, where, "is not an object");
        }
        auto mount = std::make_unique<ShopMountInfo>();
        mount->mountID = Read<std::string>(entry, "id", name, where);
        mount->displayName = Read<std::string>(entry, "name", name, where);
        mount->price = Read<int>(entry, "price", name, where);
        mount->currency = ParseCurrency(Read<std::string>(entry, "currency", name, where), name,
                                        where + ".currency");
        mount->gravity = Read<float>(entry, "gravity", name, where);
        mount->thumbnail = Read<std::string>(entry, "icon", name, where);
        if (entry.contains("previewScale")) {
            mount->modelPreviewScale = Read<float>(entry, "previewScale", name, where);
        }
        catalogue->shopMountModels.push_back(std::move(mount));
    }
    return catalogue;
}

} // namespace palomir
