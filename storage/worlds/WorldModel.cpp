/*
 * Turns a server's world object into a WorldModel record and looks after the small pieces of
 * device storage that belong to it. Parsing is tolerant: helpers walk the JSON and fall back to an
 * empty value, so the constructor needs no handling for missing keys. The device copy, its file
 * time and the creation key are all addressed through the record's Id, so the Id must be final
 * before these methods are used. LocalPush joins them: it reads the device copy, compresses it,
 * posts it with the key and reports the outcome through a callback.
 */
#include "storage/worlds/WorldModel.h"

#include "community/permission/PermissionViewBtn.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/CodecError.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/worlds/BackupData.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/terrain/BiomeCatalogue.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string_view>

namespace palomir {
namespace {

/// The value along a key path, or null as soon as a key is missing.
const Json* Access(const Json& root, std::initializer_list<std::string_view> path)
{
    // The result points into `root`, so it is valid only while the caller's JSON lives unchanged.
    // An explicit JSON null at the end of the path counts as missing. With {"user", "name"}, a
    // world whose "user" is plain text stops at the second key and gives null instead of throwing.
    const Json* node = &root;
    for (std::string_view key : path) {
        if (!node->is_object()) {
            return nullptr;
        }
        const auto it = node->find(key);
        if (it == node->end()) {
            return nullptr;
        }
        node = &*it;
    }
    return node->is_null() ? nullptr : node;
}

// A missing value becomes empty text; a value of another type is kept in its JSON form, so the
// number 7 is read as "7".
std::string Text(const Json& root, std::initializer_list<std::string_view> path)
{
    const Json* node = Access(root, path);
    if (!node) {
        return {};
    }
    return node->is_string() ? node->get<std::string>() : JsonText::Dump(*node);
}

/// A number as the field's type; numbers sent as text are read too, anything else gives 0.
template<class T>
T Number(const Json& root, std::initializer_list<std::string_view> path)
{
    const Json* node = Access(root, path);
    if (!node) {
        return T{};
    }
    if (node->is_number()) {
        return node->get<T>();
    }
    if (node->is_string()) {
        try {
            size_t used = 0;
            const std::string text = node->get<std::string>();
            const long long value = std::stoll(text, &used);
            // stoll stops at the first character it cannot use, so the count rejects partial
            // numbers: "12" gives 12, but "12a" uses 2 of 3 characters and gives 0. Empty or
            // oversized text throws and ends in the catch below.
            return used == text.size() ? static_cast<T>(value) : T{};
        } catch (const std::exception&) {
            return T{};
        }
    }
    return T{};
}

/// "updated_at" as a whole number of seconds; 0 when it is anything else (a date text).
int64_t Timestamp(const Json& root)
{
    const Json* node = Access(root, {"updated_at"});
    if (!node) {
        return 0;
    }
    if (node->is_number_integer()) {
        return node->get<int64_t>();
    }
    if (node->is_string()) {
        const std::string text = node->get<std::string>();
        try {
            size_t used = 0;
            const long long value = std::stoll(text, &used);
            // This check is what turns a date into 0: for "2024-01-05" stoll reads 2024 and stops
            // after 4 of 10 characters. Without it the year would pass as a time in seconds and
            // misplace the world in the Home list.
            return used == text.size() ? value : 0;
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

} // namespace

WorldModel::WorldModel(const Json& world)
{
    Id = Number<int32_t>(world, {"id"});
    Name = Text(world, {"name"});
    BiomeName = Text(world, {"biome_name"});
    // Absent, null and alias names all become the default biome here, so a later biome lookup gets
    // a catalogue name rather than the server's alias.
    if (BiomeName.empty() || BiomeName == DEFAULT_BIOME_ALIAS) {
        BiomeName = std::string(BiomeCatalogue::DEFAULT_BIOME);
    }
    seed = Number<int32_t>(world, {"seed"});
    OwnerId = Number<int32_t>(world, {"user_id"});
    OwnerName = Text(world, {"user", "name"});
    ThumbnailMediumUrl = Text(world, {"thumbnail", "url", "small"});
    SpawnPoint = Text(world, {"spawn_point"});
    WorldSetting = static_cast<WorldPermissionSetting>(Number<int32_t>(world, {"world_setting"}));
    // Only an array is kept. It is copied once into a shared constant block, so MergeRemoteData
    // can pass it to another record by copying the pointer.
    if (const Json* list = Access(world, {"snapshots"}); list && list->is_array()) {
        snapshots = std::make_shared<const Json>(*list);
    }
    ownerVersion = Number<int32_t>(world, {"owner_version"});
    serializeVersion = Number<int32_t>(world, {"serialize_version"});
    DataUrl = Text(world, {"path", "url"});
    PlayerStateUrl = Text(world, {"world_user", "data", "url"});
    DataChecksum = Text(world, {"path_md5"});
    IsShare = Number<int64_t>(world, {"is_share"}) == 1;
    if (const Json* liked = Access(world, {"is_liked"}); liked && liked->is_boolean()) {
        IsLiked = liked->get<bool>();
    }
    LikeCount = Number<int32_t>(world, {"liked_all"});
    VisitedCount = Number<int32_t>(world, {"visited_all"});
    permissionKey = Text(world, {"permission_key"});
    createKey = Text(world, {"create_key"});
    UpdatedTimestamp = Timestamp(world);
}

bool WorldModel::IsMine() const
{
    return OwnerId == PlayerGlobalInfo::PlayerId();
}

bool WorldModel::CanModify() const
{
    if (IsMine()) {
        return true;
    }
    return WorldSetting == WorldPermissionSetting::ModifyByKey && PermissionViewBtn::IsKeyValid();
}

glm::vec3 WorldModel::SpawnPointPos() const
{
    if (SpawnPoint.empty()) {
        return glm::vec3(0.0f);
    }
    // Unreadable text is treated like an empty spawn point, so one bad field does not stop the
    // world from being used; only the log shows the difference.
    try {
        return CommonMath::ToVector3(SpawnPoint);
    } catch (const CodecError& error) {
        Log::Warning("World {} has an unreadable spawn point: {}", Id, error.what());
        return glm::vec3(0.0f);
    }
}

std::string WorldModel::LocalName() const
{
    return "w" + std::to_string(Id);
}

const BiomeEviromentRule* WorldModel::BiomeForThumbnail() const
{
    const Ref<GlobalData> root = GlobalData::Instance();
    if (!root) {
        return nullptr;
    }
    if (const BiomeEviromentRule* biome = root->GetBiome(BiomeName)) {
        return biome;
    }
    return root->GetBiome(BiomeCatalogue::DEFAULT_BIOME);
}

void WorldModel::Dispose()
{
    cacheThumbnail.reset();
}

void WorldModel::MergeRemoteData(const WorldModel& other)
{
    // The data URL is not cached, so an empty one marks a record without fresh server data.
    // Merging such a record would overwrite the checksum and change sets with nothing.
    if (other.DataUrl.empty()) {
        return;
    }
    ThumbnailMediumUrl = other.ThumbnailMediumUrl;
    Name = other.Name;
    PlayerStateUrl = other.PlayerStateUrl;
    DataChecksum = other.DataChecksum;
    IsShare = other.IsShare;
    LikeCount = other.LikeCount;
    VisitedCount = other.VisitedCount;
    snapshots = other.snapshots;
    OwnerName = other.OwnerName;
    WorldSetting = other.WorldSetting;
    permissionKey = other.permissionKey;
    seed = other.seed;
    serializeVersion = other.serializeVersion;
    // An already known biome is kept; the other record's name only fills a gap.
    if (BiomeName.empty()) {
        BiomeName = other.BiomeName;
    }
}

// Ties the record to its device copy. With the data URL cleared, MergeRemoteData also ignores this
// record when it is passed as the source.
void WorldModel::BindingLocalUpdateTimestamp()
{
    UpdatedTimestamp = AssetCollection::GetFileModifiedUnixTime(LOCAL_PATH, LocalName());
    DataUrl.clear();
    DataChecksum.clear();
}

std::optional<std::vector<uint8_t>> WorldModel::LocalDataLoad() const
{
    auto bytes = AssetCollection::LoadBinary(LOCAL_PATH, LocalName());
    if (!bytes) {
        Log::Error("No local data available");
    }
    return bytes;
}

void WorldModel::RemoveLocalData() const
{
    AssetCollection::DeleteFile(LOCAL_PATH, LocalName());
}

void WorldModel::Backup(std::vector<uint8_t> decompressedMergedWorldData,
                        std::vector<uint8_t> decompressedSnapshotData, int32_t modifyCount) const
{
    if (Id < 0) {
        return; // a device-made world is uploaded whole instead
    }
    BackupData backup;
    // Both buffers arrive by value and are moved on, so a caller that moves them in pays for no
    // copy of the world bytes.
    backup.worldId = Id;
    backup.mergedWorldData = std::move(decompressedMergedWorldData);
    backup.snapshotData = std::move(decompressedSnapshotData);
    backup.worldTimestamp = UpdatedTimestamp;
    backup.backupTime = UpdatedTimestamp;
    backup.modifyCount = modifyCount;
    backup.Save();
}

void WorldModel::LocalPush(std::function<void(bool)> onDone) const
{
    constexpr float NOTICE_SECONDS = 3.0f;
    constexpr int STATUS_OK = 200;
    constexpr int WORLD_API_VERSION = 1;
    const std::optional<std::vector<uint8_t>> bytes = LocalDataLoad();
    Component* owner = DataCenter::PersistentOwner();
    // Both failures are answered before this method returns, so `onDone` may run inside the call;
    // after a request is sent, it runs from the reply instead.
    if (!bytes || !owner) {
        StackedNoticeController::Push("Failed to load local data", NOTICE_SECONDS);
        if (onDone) {
            onDone(false);
        }
        return;
    }
    const std::vector<uint8_t> sealed = ByteEncoder::Compress(*bytes);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds";
    form->method = "post";
    std::vector<HttpFormPart> parts{
        {"name", Name, {}, {}},
        {"biome_name", BiomeName, {}, {}},
        {"world", std::string(sealed.begin(), sealed.end()), "world.wld", "multipart/form-data"},
    };
    // The key is sent only when one is stored; a world without one is posted with no "create_key"
    // part at all.
    if (const std::string key = CreateKey(); !key.empty()) {
        parts.push_back({"create_key", key, {}, {}});
    }
    form->formData = std::move(parts);
    // The callback captures only `onDone`, not the record, so the record may be gone when the
    // reply arrives. Neither the device copy nor the key is deleted here, which leaves a failed
    // upload repeatable.
    form->callback = [onDone = std::move(onDone)](const RequestFormData::Reply& reply) {
        const bool created = reply.status == STATUS_OK;
        if (!created) {
            Log::Error("Failed to create world: {}", reply.body.empty() ? reply.error : reply.body);
        }
        if (onDone) {
            onDone(created);
        }
    };
    DataCenter::CommonMultipartFormRequest(*owner, std::move(form), WORLD_API_VERSION);
}

namespace {

// The one place that forms the preference name, for example "world_create_key_-3" for id -3.
// Reading, writing and deleting must agree on it, and changing it would lose track of keys already
// stored.
std::string CreateKeyName(int32_t id)
{
    return "world_create_key_" + std::to_string(id);
}

} // namespace

std::string WorldModel::CreateKey() const
{
    return Prefs::GetString(CreateKeyName(Id));
}

void WorldModel::SetCreateKey(const std::string& key) const
{
    Prefs::SetString(CreateKeyName(Id), key);
    // Written now: the key is what lets the upload find the world a lost answer made.
    Prefs::Save();
}

void WorldModel::ForgetCreateKey() const
{
    Prefs::DeleteKey(CreateKeyName(Id));
}

} // namespace palomir
