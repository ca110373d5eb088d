/*
 * Keeps the player's world list in memory, saves it to a cache on the device and brings it in line
 * with the server. The list is filled from the cache first and the server's answer is merged into
 * it. A negative id marks a world made on the device while the server could not be reached; such
 * worlds are uploaded later, dropped from the list and fetched again under the server's ids.
 * Saving writes the whole list over the cache, so the cache must have been read into the list
 * before a save. All the functions share one state object.
 */
#include "storage/worlds/WorldsModel.h"

#include "community/permission/PermissionViewBtn.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/NrbfBinding.h"
#include "foundation/commons/AppData.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/BackupData.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace palomir {

/// The list cache. Class and member names are stored in players' files: never rename them.
template<>
struct NrbfBinding<std::vector<WorldsModel::WorldPtr>> {
    // One shared descriptor serves the record's field type, the stored enum values and the class
    // list, so the three cannot drift apart.
    static const std::shared_ptr<const NrbfClass>& PermissionClass()
    {
        static const auto permission =
            Nrbf::EnumClass("Palomir.WorldPermissionSetting", NRBF_GAME_LIBRARY);
        return permission;
    }

    static const std::shared_ptr<const NrbfClass>& RecordClass()
    {
        using P = NrbfPrimitive;
        // The order of these members is part of the contract with ToGraph, which fills the values
        // by position. A member added here needs its value at the same place there. The creation
        // key is not among the members, so it does not travel with the cached list.
        static const auto record = std::make_shared<const NrbfClass>(
            NrbfClass{"Palomir.WorldModel",
                      NRBF_GAME_LIBRARY,
                      {
                          {"Id", NrbfType::Of(P::Int32)},
                          {"Name", NrbfType::String()},
                          {"BiomeName", NrbfType::String()},
                          {"seed", NrbfType::Of(P::Int32)},
                          {"OwnerId", NrbfType::Of(P::Int32)},
                          {"OwnerName", NrbfType::String()},
                          {"ThumbnailMediumUrl", NrbfType::String()},
                          {"SpawnPoint", NrbfType::String()},
                          {"WorldSetting", PermissionClass()->AsType()},
                          {"ownerVersion", NrbfType::Of(P::Int32)},
                          {"serializeVersion", NrbfType::Of(P::Int32)},
                          {"PlayerStateUrl", NrbfType::String()},
                          {"IsShare", NrbfType::Of(P::Boolean)},
                          {"IsLiked", NrbfType::Of(P::Boolean)},
                          {"UpdatedTimestamp", NrbfType::Of(P::Int64)},
                          {"LikeCount", NrbfType::Of(P::Int32)},
                          {"VisitedCount", NrbfType::Of(P::Int32)},
                          {"permissionKey", NrbfType::String()},
                      },
                      false});
        return record;
    }

    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes()
    {
        // The list class has to stay first, because ToGraph takes it as Classes()[0].
        static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
            Nrbf::ListClass(RecordClass()->AsType(), "Palomir.WorldModel, Palomir"), RecordClass(),
            PermissionClass()};
        return classes;
    }

    static NrbfValue ToGraph(const std::vector<WorldsModel::WorldPtr>& worlds)
    {
        auto items = NrbfArray::Make(RecordClass()->AsType());
        for (const auto& world : worlds) {
            // Entries are dereferenced without a test, so the list must not hold null pointers.
            const WorldModel& w = *world;
            auto object = NrbfObject::Make(RecordClass());
            // Values go by position and must match RecordClass member for member: Id first,
            // permissionKey last. Swapping two of the same type, such as LikeCount and
            // VisitedCount, would compile and quietly mix them up in the file.
            object->values = {
                w.Id,
                w.Name,
                w.BiomeName,
                w.seed,
                w.OwnerId,
                w.OwnerName,
                w.ThumbnailMediumUrl,
                w.SpawnPoint,
                Nrbf::MakeEnum(PermissionClass(), static_cast<int32_t>(w.WorldSetting)),
                w.ownerVersion,
                w.serializeVersion,
                w.PlayerStateUrl,
                w.IsShare,
                w.IsLiked,
                w.UpdatedTimestamp,
                w.LikeCount,
                w.VisitedCount,
                w.permissionKey,
            };
            items->elements.emplace_back(std::move(object));
        }
        return Nrbf::MakeList(Classes()[0], items);
    }

    // Rebuilds the records from a loaded graph. Members are fetched by name, so unlike writing,
    // reading does not depend on their order here.
    static std::vector<WorldsModel::WorldPtr> FromGraph(const NrbfValue& graph)
    {
        std::vector<WorldsModel::WorldPtr> worlds;
        for (const NrbfValue& item : Nrbf::ListItems(graph)) {
            const auto* object = std::get_if<NrbfObjectPtr>(&item);
            // Items that are not objects, and null entries, are skipped, so the result can be
            // shorter than the stored list but never holds a null pointer.
            if (!object || !*object) {
                continue;
            }
            const NrbfObject& o = **object;
            auto w = std::make_shared<WorldModel>();
            w->Id = o.As<int32_t>("Id");
            w->Name = Text(o, "Name");
            w->BiomeName = Text(o, "BiomeName");
            w->seed = o.As<int32_t>("seed");
            w->OwnerId = o.As<int32_t>("OwnerId");
            w->OwnerName = Text(o, "OwnerName");
            w->ThumbnailMediumUrl = Text(o, "ThumbnailMediumUrl");
            w->SpawnPoint = Text(o, "SpawnPoint");
            const auto& setting = o.As<NrbfObjectPtr>("WorldSetting");
            // The enum is stored as an object whose number sits in value__. A null object reads as
            // setting 0.
            w->WorldSetting =
                static_cast<WorldPermissionSetting>(setting ? setting->As<int32_t>("value__") : 0);
            w->ownerVersion = o.As<int32_t>("ownerVersion");
            w->serializeVersion = o.As<int32_t>("serializeVersion");
            w->PlayerStateUrl = Text(o, "PlayerStateUrl");
            w->IsShare = o.As<bool>("IsShare");
            w->IsLiked = o.As<bool>("IsLiked");
            w->UpdatedTimestamp = o.As<int64_t>("UpdatedTimestamp");
            w->LikeCount = o.As<int32_t>("LikeCount");
            w->VisitedCount = o.As<int32_t>("VisitedCount");
            w->permissionKey = Text(o, "permissionKey");
            worlds.push_back(std::move(w));
        }
        return worlds;
    }

private:
    /// A null text reads as an empty one.
    static std::string Text(const NrbfObject& o, std::string_view member)
    {
        // get_if gives null when the member holds something other than a string, which is how a
        // stored null ends up as "".
        const auto* text = std::get_if<std::string>(&o.Get(member));
        return text ? *text : std::string();
    }
};

namespace {

// Everything the static functions share. It belongs to the process and not to a screen, so it must
// be emptied through Reset when the list should start afresh.
struct ListState {
    std::vector<WorldsModel::WorldPtr> worlds;
    Event<> updated;
    // Set once the server has answered the list request with 200; from then on GetAllWorlds
    // answers from memory. Reset and the last finished upload lower it again.
    bool isRemoteLoaded = false;
    /// Failed backup uploads since the last cache read.
    int pushBackupDataCount = 0;
};

ListState& State()
{
    // Built at first use, so it is ready even if another static object asks for the list during
    // start-up.
    static ListState state;
    return state;
}

constexpr int WORLD_API_VERSION = 1;
constexpr int STATUS_OK = 200;
/// The status of a request that no server answered.
constexpr int NO_ANSWER = 0;
// Counts as success when deleting, since the world is gone from the server either way.
constexpr int STATUS_NOT_FOUND = 404;
constexpr float NOTICE_SECONDS = 3.0f;
constexpr const char* WORLDS_URI = "/worlds";
/// The player's own worlds, newest first, without the versions this game cannot read.
constexpr const char* LIST_QUERY =
    "/worlds?limit=10&with=world_user+id,user_id,world_id,data&fields=id,name,biome_name,"
    "thumbnail,spawn_point,world_setting,path,path_md5,is_share,liked_all,visited_all,user_id,"
    "permission_key,seed,serialize_version,updated_at&type=client_updated&where_less="
    "serialize_version+89&where=user_id+";

/// What a reply says about itself, for the log.
std::string ReplyText(const RequestFormData::Reply& reply)
{
    // An unanswered request has no body, so the transport's own error text is logged instead.
    return reply.body.empty() ? reply.error : reply.body;
}

/// The root object owns the world list's requests: they finish whatever screen is open.
Component* RequestOwner()
{
    // May be null early in the run; each caller has to test the result before sending.
    Component* owner = DataCenter::PersistentOwner();
    if (!owner) {
        Log::Error("The world list cannot reach the server before the game's root object exists");
    }
    return owner;
}

HttpFormPart Field(std::string name, std::string value)
{
    return HttpFormPart{std::move(name), std::move(value), {}, {}};
}

// Compresses the bytes and packs them as a file part. The string is only a container for raw
// bytes: it is built from a range, so zero bytes inside do not cut it short.
HttpFormPart SealedFile(std::string name, std::span<const uint8_t> bytes, std::string fileName)
{
    const std::vector<uint8_t> sealed = ByteEncoder::Compress(bytes);
    return HttpFormPart{
        std::move(name), std::string(sealed.begin(), sealed.end()), std::move(fileName), {}};
}

// Show and Unlock must be given the same name, or the loading sign stays up.
constexpr const char* BACKUP_LOCK = "syncing_backup_data";
/// Uploads of one backup before the player is told it failed.
constexpr int BACKUP_ATTEMPTS = 3;
constexpr float COUNTDOWN_STEP_SECONDS = 1.0f;
// Gives both the number of notices and, times the step, the wait before the next try: 3 steps of 1
// second.
constexpr int RETRY_COUNTDOWN = 3;
// Only a prefix; the world's id is added, so uploads running side by side each release their own
// lock.
constexpr const char* SYNC_WORLD_LOCK = "syncWorld";

/// Bytes of a world's creation key: one device never draws the same key twice.
constexpr size_t CREATE_KEY_BYTES = 16;

std::string NewCreateKey()
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string key;
    // Each byte becomes two digits, so a key is 32 characters long.
    for (const uint8_t byte : Crypto::RandomBytes(CREATE_KEY_BYTES)) {
        key += DIGITS[byte >> 4];
        key += DIGITS[byte & 15];
    }
    return key;
}

// Hands back an empty list as the default when there is nothing to load. The list in memory is not
// touched; only GetLocalWorldFile merges the two.
std::vector<WorldsModel::WorldPtr> ReadCache()
{
    return DataManager::Load(WorldsModel::LOCAL_KEY, WorldsModel::LOCAL_PATH,
                             std::vector<WorldsModel::WorldPtr>{});
}

} // namespace

// This is the live list, not a copy. A change through the reference is seen everywhere at once,
// but it reaches the device only with SaveCache.
std::vector<WorldsModel::WorldPtr>& WorldsModel::WorldModels()
{
    return State().worlds;
}

Event<>& WorldsModel::OnWorldListUpdate()
{
    return State().updated;
}

// Brings the cached worlds into the list and gives the backup upload a fresh set of attempts.
void WorldsModel::GetLocalWorldFile()
{
    State().pushBackupDataCount = 0;
    std::vector<WorldPtr> cached = ReadCache();
    for (const WorldPtr& world : cached) {
        // Has to come before the merge, because the merge picks between two copies of a world by
        // their UpdatedTimestamp.
        world->BindingLocalUpdateTimestamp();
    }
    MergeData(cached);
}

// Merges by id, the newer copy winning. With world 7 at time 100 in the list, a record at 120
// takes its place and moves to the end; one at 100 or 90 only has its data merged into the listed
// copy. True means an entry was added or replaced; a mere fill-in gives false. The argument must
// not be the list itself, which grows during the loop.
bool WorldsModel::MergeData(const std::vector<WorldPtr>& records)
{
    auto& worlds = WorldModels();
    bool changed = false;
    for (const WorldPtr& record : records) {
        const auto existing = std::find_if(worlds.begin(), worlds.end(),
                                           [&](const WorldPtr& w) { return w->Id == record->Id; });
        if (existing == worlds.end()) {
            worlds.push_back(record);
            changed = true;
        } else if ((*existing)->UpdatedTimestamp < record->UpdatedTimestamp) {
            // Taken out before the erase, which destroys the list's pointer and makes the iterator
            // invalid; the old copy is still needed for the merge two steps later.
            const WorldPtr older = std::move(*existing);
            worlds.erase(existing);
            worlds.push_back(record);
            record->MergeRemoteData(*older);
            changed = true;
        } else {
            (*existing)->MergeRemoteData(*record);
        }
    }
    return changed;
}

// The callback runs at once if the server's list is already here, otherwise when the answer
// arrives. Until then the list holds the cached worlds, so a screen can already show them.
void WorldsModel::GetAllWorlds(std::function<void(const std::vector<WorldPtr>&)> callback)
{
    ListState& state = State();
    if (state.isRemoteLoaded) {
        if (callback) {
            callback(state.worlds);
        }
        return;
    }
    // Starts from the cache alone, so entries left in memory by an earlier load do not survive
    // unless they were saved.
    state.worlds.clear();
    GetLocalWorldFile();
    auto form = std::make_shared<RequestFormData>();
    // The query ends in an open "user_id+" condition, so the player's id has to be the last thing
    // added.
    form->uri = LIST_QUERY + std::to_string(PlayerGlobalInfo::PlayerId());
    form->method = "get";
    form->callback = [callback = std::move(callback)](const RequestFormData::Reply& reply) {
        if (reply.status != STATUS_OK) {
            Log::Error("Failed to get worlds: {}", ReplyText(reply));
            return;
        }
        // The state is looked up again here because the handler runs later, after the enclosing
        // function has returned.
        ListState& list = State();
        list.isRemoteLoaded = true;
        Json body;
        std::vector<WorldPtr> records;
        // The checks go from outside in, so a body that is not an object or has no data array just
        // leaves records empty, and the merge then changes nothing.
        if (JsonText::Parse(reply.body, body) && body.is_object() && body.contains("data") &&
            body["data"].is_array()) {
            for (const Json& world : body["data"]) {
                records.push_back(std::make_shared<WorldModel>(world));
            }
        }
        // A world whose creation's answer was lost is on the server and on the device alike;
        // the device's copy holds the player's work and stands for both until its upload fills
        // the server's.
        std::set<std::string> awaited;
        for (const WorldPtr& w : list.worlds) {
            if (w->Id < 0) {
                if (std::string key = w->CreateKey(); !key.empty()) {
                    awaited.insert(std::move(key));
                }
            }
        }
        // Records without a creation key are kept whatever is awaited, as an empty key says
        // nothing about which world it belongs to.
        std::erase_if(records, [&](const WorldPtr& w) {
            return !w->createKey.empty() && awaited.contains(w->createKey);
        });
        // The cache is written only when an entry was added or replaced, which spares a write when
        // the server knows nothing newer.
        if (MergeData(records)) {
            SaveCache();
        }
        if (callback) {
            callback(list.worlds);
        }
        // Raised after the merge and the save, and also when nothing changed, so listeners learn
        // that the loading is over.
        list.updated.Raise();
    };
    DataCenter::PersistentRequest(std::move(form), WORLD_API_VERSION);
}

// The version a new world is created with: the larger of the remote setting and the biome's own
// minimum, so a biome never gets a world too old for it. A remote 40 and a minimum of 42 give 42.
// Under maintenance it is 0, the same value MakeOnDevice uses.
int32_t WorldsModel::NewWorldVersion(const BiomeEviromentRule& biome)
{
    if (ServerStateChecker::IsServerMaintaining()) {
        return 0;
    }
    const auto remote =
        static_cast<int32_t>(RemoteConfigLoader::GetLong("world_serialize_version"));
    return std::max(remote, static_cast<int32_t>(biome.minSerializeVersion));
}

// Fills in what is known before the server answers. The id is not set here: the caller must do it
// before the record goes into the list, where worlds are found by id.
WorldsModel::WorldPtr WorldsModel::NewRecord(const std::string& worldName, int32_t seed,
                                             const std::string& biomeName, int32_t version)
{
    auto record = std::make_shared<WorldModel>();
    record->Name = worldName;
    record->BiomeName = biomeName;
    record->OwnerId = PlayerGlobalInfo::PlayerId();
    record->UpdatedTimestamp = Clock::UnixSeconds();
    record->serializeVersion = version;
    record->seed = seed;
    return record;
}

// Asks the server for an id and then builds the world under it, or builds it on the device when
// the server cannot be reached. The callback gets the new record, or null when the server turned
// the request down or it could not be sent.
void WorldsModel::CreateWorld(const std::string& worldName, int32_t seed,
                              const BiomeEviromentRule& biome,
                              std::function<void(const WorldPtr&)> callback,
                              std::vector<uint8_t> presetData,
                              std::vector<uint8_t> compressedSnapshotData,
                              std::shared_ptr<Texture> thumbnail, int32_t presetVersion)
{
    const std::string biomeName = biome.biomeName;
    // The preset's version counts only if there is preset data and the version is positive; in all
    // other cases the version is worked out from the remote setting and the biome.
    const int32_t version =
        presetData.empty() || presetVersion <= 0 ? NewWorldVersion(biome) : presetVersion;
    ServiceManager::TryLog("visit_world", "action", "1");
    // Sent with the request and kept with a world made on the device when no answer comes:
    // the server may have made the world all the same, and the upload then finds it.
    const std::string createKey = NewCreateKey();
    // No request is sent during maintenance. The preset data, the snapshot and the thumbnail are
    // left unused on this path.
    if (ServerStateChecker::IsServerMaintaining()) {
        MakeOnDevice(worldName, seed, biomeName, createKey, std::move(callback));
        return;
    }
    Component* owner = RequestOwner();
    if (!owner) {
        if (callback) {
            callback(nullptr);
        }
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = WORLDS_URI;
    form->method = "post";
    form->formData = std::vector<HttpFormPart>{
        Field("name", worldName),
        Field("biome_name", biomeName),
        Field("seed", std::to_string(seed)),
        Field("serialize_version", std::to_string(version)),
        Field("create_key", createKey),
    };
    // The record is prepared now and gets its id when the reply comes. The handler is mutable
    // because it moves the captured callback and data onwards; without it those moves would turn
    // into copies.
    form->callback = [record = NewRecord(worldName, seed, biomeName, version), createKey,
                      callback = std::move(callback), presetData = std::move(presetData),
                      compressedSnapshotData = std::move(compressedSnapshotData),
                      thumbnail =
                          std::move(thumbnail)](const RequestFormData::Reply& reply) mutable {
        // Refers to the captured callback, so it must not be called after that callback has been
        // moved on; both paths that move it leave without using refuse.
        const auto refuse = [&callback] {
            if (callback) {
                callback(nullptr);
            }
        };
        // Maintenance is tested again because it may have begun while the request was under way.
        if (reply.status == NO_ANSWER || ServerStateChecker::IsServerMaintaining()) {
            // Playing offline is normal: the world is made here, as during a maintenance.
            Log::Info("The server did not answer; the world {} is made on the device",
                      record->Name);
            // Passes the key that was already sent, not a new one, so that a world the server did
            // make can be matched with this copy.
            MakeOnDevice(record->Name, record->seed, record->BiomeName, createKey,
                         std::move(callback));
            return;
        }
        if (reply.status != STATUS_OK) {
            Log::Error("Failed to create world: {}", ReplyText(reply));
            refuse();
            return;
        }
        Json body;
        // Points into body, which therefore has to stay in scope until the id has been read.
        const Json* id = nullptr;
        if (JsonText::Parse(reply.body, body) && body.is_object() && body.contains("data") &&
            body["data"].is_object() && body["data"].contains("id")) {
            id = &body["data"]["id"];
        }
        if (!id || !id->is_number_integer()) {
            Log::Error("Failed to create world");
            refuse();
            return;
        }
        // The id has to be in place before MakeWorld, which puts the record into the list and
        // saves it.
        record->Id = id->get<int32_t>();
        MakeWorld(record, std::move(callback), std::move(presetData),
                  std::move(compressedSnapshotData), std::move(thumbnail));
    };
    DataCenter::CommonMultipartFormRequest(*owner, std::move(form), WORLD_API_VERSION);
}

void WorldsModel::MakeOnDevice(const std::string& worldName, int32_t seed,
                               const std::string& biomeName, const std::string& createKey,
                               std::function<void(const WorldPtr&)> callback)
{
    // Uploaded at the next start with the server up. A prebuilt city is not used here.
    WorldPtr record = NewRecord(worldName, seed, biomeName, 0);
    // Drawn before the record joins the list, since the draw avoids the ids already in use. The
    // negative id is what marks the world for a later upload.
    record->Id = DrawLocalId();
    record->SetCreateKey(createKey);
    // The empty preset data sends MakeWorld down its plain branch, where the world is generated
    // from seed and biome.
    MakeWorld(record, std::move(callback), {}, {}, {});
}

// The last step shared by server-made and device-made worlds; the record must already have its
// final id.
void WorldsModel::MakeWorld(const WorldPtr& record, std::function<void(const WorldPtr&)> callback,
                            std::vector<uint8_t> presetData,
                            std::vector<uint8_t> compressedSnapshotData,
                            std::shared_ptr<Texture> thumbnail)
{
    // The world is listed and saved before its content is built, so it is already in the list when
    // the callback runs.
    WorldModels().push_back(record);
    SaveCache();
    // Without preset data the snapshot and the thumbnail are ignored and the callback runs before
    // this function returns. With preset data the callback is handed on, to run when WorldState
    // calls it.
    if (presetData.empty()) {
        WorldState::CreateWorld(record, record->seed, record->BiomeName);
        if (callback) {
            callback(record);
        }
        return;
    }
    WorldState::CreateWorld(record, record->seed, record->BiomeName, std::move(presetData),
                            std::move(compressedSnapshotData), std::move(thumbnail),
                            [record, callback = std::move(callback)] {
                                if (callback) {
                                    callback(record);
                                }
                            });
}

// The callback runs on each path, also when nothing was deleted, so it says only that the attempt
// is over. Whoever needs the outcome has to look in the list.
void WorldsModel::DeleteWorld(const WorldPtr& world, std::function<void()> callback)
{
    const bool maintaining = ServerStateChecker::IsServerMaintaining();
    // Tested before maintenance, because a device-made world needs no server and can be deleted at
    // any time.
    if (world->Id < 0) {
        // A world made on the device lives only here until it is uploaded.
        world->RemoveLocalData();
        world->ForgetCreateKey();
        Remove(world->Id);
        SaveCache();
        if (callback) {
            callback();
        }
        return;
    }
    if (maintaining) {
        if (callback) {
            callback();
        }
        StackedNoticeController::Push(
            "This world cannot be deleted while server is under maintenance", NOTICE_SECONDS);
        return;
    }
    Component* owner = RequestOwner();
    if (!owner) {
        if (callback) {
            callback();
        }
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = std::string(WORLDS_URI) + "/" + std::to_string(world->Id);
    form->method = "delete";
    // The captured pointer keeps the record alive after Remove has taken it off the list, so its
    // id and its data can still be reached here.
    form->callback = [world, callback = std::move(callback)](const RequestFormData::Reply& reply) {
        // Only a world the server no longer holds leaves the device: a failed request keeps
        // the player's copy, and the world stays listed.
        if (reply.status == STATUS_OK || reply.status == STATUS_NOT_FOUND) {
            world->RemoveLocalData();
            Remove(world->Id);
            SaveCache();
        }
        // A 404 passes through both blocks: the world leaves the device, and the answer is logged
        // all the same.
        if (reply.status != STATUS_OK) {
            Log::Error("Failed to delete world: {}", ReplyText(reply));
        }
        if (callback) {
            callback();
        }
    };
    DataCenter::CommonRequest(*owner, std::move(form), WORLD_API_VERSION);
}

// Reads the cache anew on each call and searches it by id, so the answer shows what was last saved
// and not the list in memory. Null means the id is not in the cache.
WorldsModel::WorldPtr WorldsModel::GetSpecificLocalWorldFile(const WorldModel& worldModel)
{
    for (const WorldPtr& w : ReadCache()) {
        if (w->Id == worldModel.Id) {
            return w;
        }
    }
    return nullptr;
}

// Uploads the stored backup, if there is one, and tries again by itself after a failure. The
// backup is deleted only on a 200, so it is still on the device after the last failed attempt and
// at the next start.
void WorldsModel::PushBackupData()
{
    if (ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    const std::optional<BackupData> backup = BackupData::Load();
    Component* owner = RequestOwner();
    if (!backup || !owner) {
        return;
    }
    // Shown only once a backup and an owner are known to exist, since the reply handler is what
    // takes it away again.
    SoftLoading::Show("Synchronizing backup data...", BACKUP_LOCK);
    const std::string id = std::to_string(backup->worldId);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/merge/" + id;
    form->method = "post";
    // The same fields that a normal push sends, but filled from the backup, as the world itself
    // need not be loaded.
    std::vector<HttpFormPart> parts{
        Field("modify_count", std::to_string(backup->modifyCount)),
        SealedFile("modify_snapshot", backup->snapshotData, id + ".ss"),
        SealedFile("merged_world", backup->mergedWorldData, id + ".wld"),
    };
    if (const auto key = PermissionViewBtn::ValidKey()) {
        parts.push_back(Field("permission_key", *key));
    }
    parts.push_back(Field("version", std::to_string(AppData::GetVersion())));
    // The time is cut to its low 32 bits and read as signed, just as in a normal push, so the
    // server gets the same form from both.
    parts.push_back(
        Field("last_merged_snapshot",
              std::to_string(static_cast<int32_t>(static_cast<uint32_t>(backup->worldTimestamp)))));
    form->formData = std::move(parts);
    form->callback = [](const RequestFormData::Reply& reply) {
        // Comes first so that the loading sign is released whatever the status is.
        SoftLoading::Unlock(BACKUP_LOCK);
        if (reply.status == STATUS_OK) {
            BackupData::Delete();
            StackedNoticeController::Push("Backup data synced!", NOTICE_SECONDS);
            return;
        }
        // The old count is taken and then raised. The first failure gives 0 + 1 and retries, the
        // second gives 1 + 1 and retries, and the third gives 2 + 1, which reaches the limit of 3
        // and stops.
        const int failed = State().pushBackupDataCount++;
        if (failed + 1 >= BACKUP_ATTEMPTS) {
            StackedNoticeController::Push("Backup data failed", NOTICE_SECONDS);
            return;
        }
        Log::Error("Failed to push backup data: {}", ReplyText(reply));
        Component* root = DataCenter::PersistentOwner();
        if (!root) {
            return;
        }
        // Queues all the notices at once with growing delays: "3" now, "2" after 1 second and "1"
        // after 2 seconds. The retry follows after 3 seconds, when the countdown has run out.
        for (int left = RETRY_COUNTDOWN; left >= 1; --left) {
            const auto delay = static_cast<float>(RETRY_COUNTDOWN - left) * COUNTDOWN_STEP_SECONDS;
            // Takes the number by value, because the later notices appear after the loop has
            // ended.
            const auto say = [left] {
                StackedNoticeController::Push("Failed to sync data. Try again after " +
                                                  std::to_string(left),
                                              COUNTDOWN_STEP_SECONDS);
            };
            if (delay == 0.0f) {
                say();
            } else {
                Commons::SetTimeout(*root, say, delay);
            }
        }
        // Goes through the whole function again, so maintenance is checked anew and the backup is
        // read afresh from the device.
        Commons::SetTimeout(
            *root, [] { PushBackupData(); },
            static_cast<float>(RETRY_COUNTDOWN) * COUNTDOWN_STEP_SECONDS);
    };
    DataCenter::CommonMultipartFormRequest(*owner, std::move(form), WORLD_API_VERSION);
}

// Starts the upload of each device-made world in the cache without waiting for the one before. The
// cache is read instead of the list, which may not be filled yet at this point.
void WorldsModel::CheckThenPushLocal()
{
    if (ServerStateChecker::IsServerMaintaining() || !DataCenter::PersistentOwner()) {
        return; // the uploads wait for the next start with the server there
    }
    for (const WorldPtr& world : ReadCache()) {
        if (world->Id >= 0) {
            continue;
        }
        // The lock name holds the world's id; OnLocalPushed builds the same name to release it.
        SoftLoading::Show("synchronizing world" + world->Name,
                          SYNC_WORLD_LOCK + std::to_string(world->Id));
        world->LocalPush([world](bool pushed) { OnLocalPushed(world, pushed); });
    }
}

// Finishes one upload. After a failure the world stays in the list and the cache, so the next
// start finds it and tries again.
void WorldsModel::OnLocalPushed(const WorldPtr& world, bool pushed)
{
    SoftLoading::Unlock(SYNC_WORLD_LOCK + std::to_string(world->Id));
    if (!pushed) {
        StackedNoticeController::Push("Failed to sync world data: " + world->Name, NOTICE_SECONDS);
        return;
    }
    StackedNoticeController::Push("Synced world data: " + world->Name, NOTICE_SECONDS);
    world->ForgetCreateKey();
    if (State().worlds.empty()) {
        // The list has not read the cache yet; saving it empty would forget every world.
        GetLocalWorldFile();
    }
    // The list is changed first and then saved: saving alone would write the uploaded world back,
    // and it would be uploaded once more at the next start.
    Remove(world->Id);
    SaveCache();
    // Uploads can finish in any order, and only the one that leaves no device-made world behind
    // fetches the list again. If one of them failed, its world is still listed and the fetch does
    // not happen in this run.
    const bool anyLeft = std::any_of(State().worlds.begin(), State().worlds.end(),
                                     [](const WorldPtr& w) { return w->Id < 0; });
    if (anyLeft) {
        return;
    }
    StackedNoticeController::Push("Handling merge data...", NOTICE_SECONDS);
    // The server holds the uploaded worlds under new ids: the list is fetched again, so they
    // appear in this run.
    State().isRemoteLoaded = false;
    // Works only because the loaded flag was lowered just before; otherwise the list in memory
    // would be handed back without asking the server.
    GetAllWorlds([](const std::vector<WorldPtr>&) {
        StackedNoticeController::Push("World data synced!", NOTICE_SECONDS);
        State().updated.Raise();
    });
}

// Writes the whole list over the cache, so worlds missing from memory are lost from the cache too.
// An exception is logged and goes no further: the caller carries on with the list in memory.
void WorldsModel::SaveCache()
{
    try {
        DataManager::Save(LOCAL_KEY, LOCAL_PATH, WorldModels());
    } catch (const std::exception& error) {
        Log::Error("The world list could not be saved: {}", error.what());
    }
}

// Empties the list and drops the listeners, so whoever still wants updates must subscribe again.
// The cache on the device and the backup attempt count are left alone.
void WorldsModel::Reset()
{
    ListState& state = State();
    state.worlds.clear();
    state.updated.Clear();
    state.isRemoteLoaded = false;
}

// Picks at random among the ids that neither the list nor the cache uses. The range has to lie
// below zero, since the rest of the code knows device-made worlds by their negative ids.
int32_t WorldsModel::DrawLocalId()
{
    // An id already taken would let one world overwrite another's device copy; the cache may
    // hold device-made worlds that this run's list has not merged yet.
    std::set<int32_t> taken;
    for (const WorldPtr& w : WorldModels()) {
        taken.insert(w->Id);
    }
    for (const WorldPtr& w : ReadCache()) {
        taken.insert(w->Id);
    }
    std::vector<int32_t> free;
    // Both ends of the range are included. If it ran from -3 to -1 with -2 taken, free would hold
    // -3 and -1.
    for (int32_t id = LOCAL_ID_MIN; id <= LOCAL_ID_MAX; ++id) {
        if (!taken.contains(id)) {
            free.push_back(id);
        }
    }
    if (free.empty()) {
        Log::Error("Every device world id is taken; one world's device copy is replaced");
        // The upper bound is passed one higher because Range leaves it out, so the highest id can
        // be drawn as well.
        return Random::Global().Range(LOCAL_ID_MIN, LOCAL_ID_MAX + 1);
    }
    // The draw is a position in free and not an id. free is not empty here, so the range has at
    // least one value.
    return free[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(free.size())))];
}

// Changes only the list in memory, and does nothing if the id is not there. Callers follow it with
// SaveCache, or the world would be back after the next cache read.
void WorldsModel::Remove(int32_t id)
{
    auto& worlds = WorldModels();
    std::erase_if(worlds, [id](const WorldPtr& w) { return w->Id == id; });
}

} // namespace palomir
