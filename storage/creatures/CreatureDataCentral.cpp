/*
 * Moves a world's mobs between files, records in memory and live objects in the scene. Init tries
 * the cache first and the server's file second; once that is settled, LoadFrom fills the region
 * lists, and OnDataLoaded shows the nearby mobs and starts the repeated Commit. Spawning,
 * despawning and visibility work on those same lists, and live positions are copied back into them
 * before a write. Saving needs two flags: loaded says a result has arrived, and canSave says the
 * list may stand for the world's mobs.
 */
#include "storage/creatures/CreatureDataCentral.h"

#include "actors/mobs/ChunkBindedMob.h"
#include "actors/mobs/MobDefine.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/DataManager.h"
#include "online/net/APICenter.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "storage/format/RegionKey.h"
#include "storage/world/WorldState.h"
#include "voxel/world/World.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr int CHUNK_WIDTH = 16;
const std::string UNSENT_KEY = "creatureUnsent";

Ref<CreatureDataCentral>& Current()
{
    static Ref<CreatureDataCentral> current;
    return current;
}

std::string UnsentKey(int worldId)
{
    return UNSENT_KEY + std::to_string(worldId);
}

// Rounds towards minus infinity, where plain integer division rounds towards zero: -1 / 16 must
// give chunk -1, not 0, or the chunks on both sides of the origin would share a number.
int FloorDiv(int value, int divisor)
{
    return static_cast<int>(std::floor(static_cast<double>(value) / divisor));
}

} // namespace

CreatureDataCentral* CreatureDataCentral::Instance()
{
    return Current().Get();
}

std::string CreatureDataCentral::CachePath(const std::string& cacheFolder, int worldId)
{
    return cacheFolder + "creatureData" + std::to_string(worldId) + ".ct";
}

void CreatureDataCentral::Init(int id, const std::string& remoteUrl, bool remoteKnown)
{
    worldId = id;
    Current() = Ref<CreatureDataCentral>(*this);
    std::optional<std::vector<uint8_t>> cached;
    try {
        if (cacheFolder.empty()) {
            cacheFolder = DataManager::PersistentDataPath() + "/NeoCache/";
        }
        cached = Files::Read(CachePath(cacheFolder, worldId));
    } catch (const std::exception& error) {
        // Without a cache folder the mobs live for this visit only.
        Log::Warning("The creature cache cannot be read: {}", error.what());
    }
    // A cache that reads wins outright, even one with no regions, and the server's file is then
    // not requested. A damaged one falls through to the download.
    if (cached && CreatureFile::Read(*cached)) {
        canSave = true;
        LoadFrom(&*cached);
        return;
    }
    if (cached) {
        Log::Warning("The creature cache of world {} is damaged and is not used", worldId);
    }
    if (!remoteKnown || remoteUrl.empty()) {
        // Without the manifest the server's mobs are unknown: keep them safe from an empty list.
        canSave = remoteKnown;
        LoadFrom(nullptr);
        return;
    }
    Component* owner = DataCenter::PersistentOwner();
    // With no component to run the request, the list starts empty and canSave is left as it was,
    // false on a first Init.
    if (owner == nullptr) {
        LoadFrom(nullptr);
        return;
    }
    APICenter::RequestBinary(
        *owner, remoteUrl, [self = Ref<CreatureDataCentral>(*this)](const std::string* bytes) {
            // The answer comes later, when the store may be gone, so it is looked up again through
            // its Ref.
            CreatureDataCentral* store = self.Get();
            if (store == nullptr) {
                return;
            }
            std::vector<uint8_t> data;
            if (bytes != nullptr) {
                data.assign(bytes->begin(), bytes->end());
            }
            // Set before LoadFrom, which starts the commits. A failed or damaged download still
            // counts as loaded, but with canSave false its empty list is neither cached nor
            // pushed.
            store->canSave = bytes != nullptr && CreatureFile::Read(data);
            if (bytes != nullptr && !store->canSave) {
                Log::Warning("The creature file of world {} is damaged", store->worldId);
            }
            store->LoadFrom(store->canSave ? &data : nullptr);
        });
}

void CreatureDataCentral::LoadFrom(const std::vector<uint8_t>* bytes)
{
    creatureData.clear();
    if (bytes != nullptr) {
        // value_or returns the list by value, so it lives for the whole loop; dereferencing the
        // temporary optional here could leave the loop on a destroyed list.
        for (auto& [key, records] :
             CreatureFile::Read(*bytes).value_or(std::vector<CreatureRegion>())) {
            auto& list = RegionList(key);
            list.insert(list.end(), records.begin(), records.end());
        }
    }
    OnDataLoaded();
}

void CreatureDataCentral::OnDataLoaded()
{
    // Must come before the visibility pass, which returns at once while loaded is false.
    loaded = true;
    OnPlayerMoveOutOfChunk();
    Commons::SetInterval(*this, [this] { Commit(); }, COMMIT_SECONDS);
}

// Finds a region's list or appends an empty one, so regions keep the order they were first met.
// Appending can move the outer vector's elements: do not hold a returned reference across a call
// with another key.
std::vector<CreatureData>& CreatureDataCentral::RegionList(int64_t regionKey)
{
    auto found = std::find_if(creatureData.begin(), creatureData.end(),
                              [&](const CreatureRegion& r) { return r.first == regionKey; });
    if (found == creatureData.end()) {
        creatureData.emplace_back(regionKey, std::vector<CreatureData>());
        return creatureData.back().second;
    }
    return found->second;
}

int32_t CreatureDataCentral::SpawnMobByEgg(uint16_t mobId, glm::ivec3 mobPos)
{
    // Cell to chunk to region, for example x = -20 gives chunk -2 and region -1, while x = 130
    // gives chunk 8 and region 1.
    const int64_t region = RegionKey::Pack(FloorDiv(FloorDiv(mobPos.x, CHUNK_WIDTH), 8),
                                           FloorDiv(FloorDiv(mobPos.z, CHUNK_WIDTH), 8));
    auto& list = RegionList(region);
    int32_t instanceId = 0;
    for (const CreatureData& record : list) {
        // One above the highest id in use: 0, 1 and 4 give 5, and an empty list gives 0. Gaps stay
        // unused, but the highest id is given out again once its mob is removed.
        instanceId = std::max(instanceId, record.instanceID + 1);
    }
    CreatureData record;
    record.instanceID = instanceId;
    record.position = glm::vec3(mobPos);
    record.mobID = mobId;
    // SpawnCopy reads the id, position and kind, so they are filled in first; the record is stored
    // afterwards so that the list keeps the live copy too.
    record.instance = SpawnCopy(record, region);
    list.push_back(record);
    if (WorldState::IsMine()) {
        MarkUnsent(worldId);
    }
    return instanceId;
}

bool CreatureDataCentral::DespawnMob(int64_t regionKey, int32_t instanceId)
{
    auto region = std::find_if(creatureData.begin(), creatureData.end(),
                               [&](const CreatureRegion& r) { return r.first == regionKey; });
    if (region == creatureData.end()) {
        return false;
    }
    auto& list = region->second;
    const auto found = std::find_if(list.begin(), list.end(), [&](const CreatureData& record) {
        return record.instanceID == instanceId;
    });
    if (found == list.end()) {
        return false;
    }
    // A mob that is far away has a record but no copy. The copy goes before the erase, which
    // invalidates the iterator. A region emptied this way stays in the list and is written with a
    // count of 0.
    if (SceneObject* mob = found->instance.Get()) {
        mob->Destroy();
    }
    list.erase(found);
    if (WorldState::IsMine()) {
        MarkUnsent(worldId);
    }
    return true;
}

void CreatureDataCentral::OnPlayerMoveOutOfChunk()
{
    if (!loaded) {
        return;
    }
    const World* world = World::Instance();
    const SceneObject* player = world ? world->player.Get() : nullptr;
    if (!player) {
        return;
    }
    const glm::vec3 viewpoint = player->GetTransform().Position();
    for (auto& [key, records] : creatureData) {
        for (CreatureData& record : records) {
            UpdateVisibility(record, key, viewpoint);
        }
    }
}

void CreatureDataCentral::UpdateVisibility(CreatureData& record, int64_t regionKey,
                                           glm::vec3 viewpoint)
{
    const MobDefine::Entry* entry = MobDefine::Global().GetMobPrefab(record.mobID);
    if (!entry) {
        // A kind this version does not know stays in the file, unseen.
        return;
    }
    SceneObject* copy = record.instance.Get();
    // A live mob may have moved since its record was last updated, so its own position counts
    // while it exists.
    const glm::vec3 at = copy ? copy->GetTransform().Position() : record.position;
    const glm::vec3 d = viewpoint - at;
    const float d2 = glm::dot(d, d);
    // Both limits are squared distances, so doubling h widens the radius by about 1.41, not 2.
    // With h = 100 a mob shows below 10 units, is hidden from 10 to about 14.1 and is unloaded
    // beyond. In the middle band no copy is made, only an existing one switched off.
    const float h = entry->hideSqrDistance;
    if (d2 < h) {
        if (copy) {
            copy->SetActive(true);
        } else {
            record.instance = SpawnCopy(record, regionKey);
        }
    } else if (d2 <= 2.0f * h) {
        if (copy) {
            copy->SetActive(false);
        }
    } else if (copy) {
        // Saved before the copy is destroyed, so the mob comes back where it was last and not
        // where it was placed.
        record.position = at;
        copy->Destroy();
        record.instance = {};
    }
}

Ref<SceneObject> CreatureDataCentral::SpawnCopy(const CreatureData& record, int64_t regionKey)
{
    Ref<SceneObject> copy = MobDefine::Global().Spawn(record.mobID, record.position, Owner());
    if (ChunkBindedMob* mob = copy ? copy->GetComponent<ChunkBindedMob>() : nullptr) {
        // These are the two values DespawnMob searches by. Ids repeat between regions, so both are
        // needed, and the key stays that of the list holding the record even if the mob walks into
        // another region.
        mob->regionCoord = regionKey;
        mob->instanceId = record.instanceID;
    }
    return copy;
}

std::vector<uint8_t> CreatureDataCentral::Commit()
{
    for (auto& [key, records] : creatureData) {
        for (CreatureData& record : records) {
            // Hidden copies are included; records without a copy already hold their last position.
            if (SceneObject* mob = record.instance.Get()) {
                record.position = mob->GetTransform().Position();
            }
        }
    }
    // Built and returned whatever the flags say, and also when the write below fails, which is
    // only logged. Callers that send the bytes should go through BytesForPush.
    auto bytes = CreatureFile::Write(creatureData, Clock::UnixMillis());
    if (WorldState::IsMine() && canSave && loaded && !cacheFolder.empty()) {
        try {
            Files::CreateFolder(cacheFolder);
            Files::Write(CachePath(cacheFolder, worldId), bytes);
        } catch (const FileError& error) {
            Log::Error("The world's mobs could not be written: {}", error.what());
        }
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> CreatureDataCentral::BytesForPush()
{
    // Checked before Commit, because Commit would turn even a store that has not loaded into a
    // valid file with no mobs.
    if (!canSave || !loaded) {
        return std::nullopt;
    }
    return Commit();
}

int CreatureDataCentral::UnsentMark(int worldId)
{
    return Prefs::GetInt(UnsentKey(worldId), 0);
}

void CreatureDataCentral::MarkUnsent(int worldId)
{
    const int next = UnsentMark(worldId) + 1;
    // 0 is kept for "no mark", so a count that steps from -1 to 0 is stored as 1.
    Prefs::SetInt(UnsentKey(worldId), next == 0 ? 1 : next);
}

void CreatureDataCentral::ClearUnsent(int worldId, int mark)
{
    // If a push took mark 3 and another mob was placed meanwhile, the mark is now 4 and stays, so
    // the later change still counts as unsent.
    if (mark != 0 && UnsentMark(worldId) == mark) {
        Prefs::DeleteKey(UnsentKey(worldId));
    }
}

void CreatureDataCentral::OnDestroy()
{
    // Another store may have taken the place through its own Init; only the current one clears it.
    if (Current().Get() == this) {
        Current() = {};
    }
}

} // namespace palomir
