#include "storage/worlds/WorldsModel.h"

#include "foundation/codecs/NrbfBinding.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/format/ByteCursor.h"
#include "storage/worlds/WorldModel.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <algorithm>
#include <set>

namespace palomir {

/// The list cache. Class and member names are stored in players' files: never rename them.
template<>
struct NrbfBinding<std::vector<WorldsModel::WorldPtr>> {
    static const std::shared_ptr<const NrbfClass>& PermissionClass()
    {
        static const auto permission =
            Nrbf::EnumClass("Palomir.WorldPermissionSetting", NRBF_GAME_LIBRARY);
        return permission;
    }

    static const std::shared_ptr<const NrbfClass>& RecordClass()
    {
        using P = NrbfPrimitive;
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
        static const std::vector<std::shared_ptr<const NrbfClass>> classes = {
            Nrbf::ListClass(RecordClass()->AsType(), "Palomir.WorldModel, Palomir"), RecordClass(),
            PermissionClass()};
        return classes;
    }

    static NrbfValue ToGraph(const std::vector<WorldsModel::WorldPtr>& worlds)
    {
        auto items = NrbfArray::Make(RecordClass()->AsType());
        for (const auto& world : worlds) {
            const WorldModel& w = *world;
            auto object = NrbfObject::Make(RecordClass());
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

    static std::vector<WorldsModel::WorldPtr> FromGraph(const NrbfValue& graph)
    {
        std::vector<WorldsModel::WorldPtr> worlds;
        for (const NrbfValue& item : Nrbf::ListItems(graph)) {
            const auto* object = std::get_if<NrbfObjectPtr>(&item);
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
        const auto* text = std::get_if<std::string>(&o.Get(member));
        return text ? *text : std::string();
    }
};

namespace {

struct ListState {
    std::vector<WorldsModel::WorldPtr> worlds;
    Event<> updated;
    bool isRemoteLoaded = false;
};

/// The whole-file bytes of a world without edits: seed, biome name, no regions, no blueprint
/// progress and no rule (it reads back with the default one).
std::vector<uint8_t> EmptyWholeFile(int32_t seed, const std::string& biomeName)
{
    std::vector<uint8_t> bytes;
    ByteCursor::Write<int32_t>(bytes, seed);
    ByteCursor::Write<int32_t>(bytes, static_cast<int32_t>(biomeName.size()));
    bytes.insert(bytes.end(), biomeName.begin(), biomeName.end());
    ByteCursor::Write<int32_t>(bytes, 0); // regions
    ByteCursor::Write<int32_t>(bytes, 0); // blueprint progress
    ByteCursor::Write<int32_t>(bytes, 0); // rule
    return bytes;
}

ListState& State()
{
    static ListState state;
    return state;
}

std::vector<WorldsModel::WorldPtr> ReadCache()
{
    return DataManager::Load(WorldsModel::LOCAL_KEY, WorldsModel::LOCAL_PATH,
                             std::vector<WorldsModel::WorldPtr>{});
}

} // namespace

std::vector<WorldsModel::WorldPtr>& WorldsModel::WorldModels()
{
    return State().worlds;
}

Event<>& WorldsModel::OnWorldListUpdate()
{
    return State().updated;
}

void WorldsModel::GetLocalWorldFile()
{
    // TODO: reset the failed backup upload count here once backup uploads land.
    std::vector<WorldPtr> cached = ReadCache();
    for (const WorldPtr& world : cached) {
        world->BindingLocalUpdateTimestamp();
    }
    MergeData(cached);
}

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
            const WorldPtr older = *existing;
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

void WorldsModel::GetAllWorlds(std::function<void(const std::vector<WorldPtr>&)> callback)
{
    ListState& state = State();
    if (state.isRemoteLoaded) {
        if (callback) {
            callback(state.worlds);
        }
        return;
    }
    state.worlds.clear();
    GetLocalWorldFile();
    // TODO: request the player's worlds from the server once the server client lands; on a 200
    // reply set isRemoteLoaded, merge the records, save the cache when they changed, call
    // `callback` and raise `OnWorldListUpdate`. Until then the list is the device cache.
}

void WorldsModel::CreateWorld(const std::string& worldName, int32_t seed,
                              const BiomeEviromentRule& biome,
                              std::function<void(const WorldPtr&)> callback,
                              std::vector<uint8_t> presetData,
                              std::vector<uint8_t> compressedSnapshotData)
{
    // TODO: log the "visit_world" analytics event once the app services land.
    // TODO: while the server is up, send the create form (name, biome name, seed and the larger
    // of the remote "world_serialize_version" and the biome's least version) once the server
    // client lands, and create the world under the id it answers, with the prebuilt city's
    // data. Until then every world is made on the device, as under maintenance, where a
    // prebuilt city is not used.
    static_cast<void>(presetData);
    static_cast<void>(compressedSnapshotData);
    auto record = std::make_shared<WorldModel>();
    record->Id = DrawLocalId();
    record->Name = worldName;
    record->BiomeName = biome.biomeName;
    // TODO: the signed-in player's id once the player's identity lands.
    record->OwnerId = 0;
    record->UpdatedTimestamp = Clock::UnixSeconds();
    record->serializeVersion = 0;
    record->seed = seed;
    WorldModels().push_back(record);
    SaveCache();
    // The device copy gives the world its place in the list at the next start, which orders
    // cached worlds by their files' times.
    // TODO: make the record the current world through world storage with the whole-file
    // handler once it lands, and write that handler's bytes instead.
    AssetCollection::SaveBinary(WorldModel::LOCAL_PATH, record->LocalName(),
                                EmptyWholeFile(seed, record->BiomeName));
    if (callback) {
        callback(record);
    }
}

void WorldsModel::DeleteWorld(const WorldPtr& world, std::function<void()> callback)
{
    if (world->Id < 0) {
        world->RemoveLocalData();
        Remove(world->Id);
        SaveCache();
    } else {
        // TODO: send the delete request once the server client lands; remove the world only on a
        // 200 or 404 reply, else keep it and log "Failed to delete world: " with the reply. Under
        // maintenance keep it with the toast "This world cannot be deleted while server is
        // under maintenance".
        Log::Warning("World {} stays: it can only be deleted on the server", world->Id);
    }
    if (callback) {
        callback();
    }
}

void WorldsModel::SaveCache()
{
    try {
        DataManager::Save(LOCAL_KEY, LOCAL_PATH, WorldModels());
    } catch (const std::exception& error) {
        Log::Error("The world list could not be saved: {}", error.what());
    }
}

void WorldsModel::Reset()
{
    ListState& state = State();
    state.worlds.clear();
    state.updated.Clear();
    state.isRemoteLoaded = false;
}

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
    for (int32_t id = LOCAL_ID_MIN; id <= LOCAL_ID_MAX; ++id) {
        if (!taken.contains(id)) {
            free.push_back(id);
        }
    }
    if (free.empty()) {
        Log::Error("Every device world id is taken; one world's device copy is replaced");
        return Random::Global().Range(LOCAL_ID_MIN, LOCAL_ID_MAX + 1);
    }
    return free[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(free.size())))];
}

void WorldsModel::Remove(int32_t id)
{
    auto& worlds = WorldModels();
    std::erase_if(worlds, [id](const WorldPtr& w) { return w->Id == id; });
}

} // namespace palomir
