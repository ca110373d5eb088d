// The mobs of the open world: their records, their file and what is sent to the server.
#pragma once

#include "platform/Scene.h"
#include "storage/creatures/CreatureFile.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

/// One per world scene. Keeps a record per mob placed from an egg, grouped by the region it was
/// placed in, loads them from the device cache or the server's creature file, and every 10 s of
/// game time rebuilds the file, writing it to the device in the player's own world. A store that
/// could not read the world's mobs (no valid cache, and the download failed or the manifest was
/// not read) neither caches nor sends them during this visit, so the server's mobs are never
/// replaced by an empty list. Main thread only.
class CreatureDataCentral : public Component {
public:
    static constexpr float COMMIT_SECONDS = 10.0f;

    /// The store of the open world; null when none is open.
    static CreatureDataCentral* Instance();

    /// Where the device caches live; the data folder's "/NeoCache/" unless a test sets another.
    std::string cacheFolder;

    /// Starts the store of world `worldId`: from the device cache when it holds a valid file,
    /// else from `remoteUrl`. `remoteKnown` says whether `remoteUrl` can be trusted: the manifest
    /// was read, or the world is new on the server; an empty trusted URL means no mobs yet.
    void Init(int worldId, const std::string& remoteUrl, bool remoteKnown);
    /// Replaces the records with those of a file; no bytes, or bytes that do not read, give none.
    void LoadFrom(const std::vector<uint8_t>* bytes);

    int WorldId() const { return worldId; }
    bool IsLoaded() const { return loaded; }
    /// The mobs were read, or there are none to read: the store may be cached and sent.
    bool CanSave() const { return canSave; }
    const std::vector<CreatureRegion>& Regions() const { return creatureData; }

    /// Records a mob placed from an egg at a cell and answers its id within its region.
    int32_t SpawnMobByEgg(uint16_t mobId, glm::ivec3 mobPos);
    /// Forgets a killed mob; false when its region or record is not there.
    bool DespawnMob(int64_t regionKey, int32_t instanceId);
    /// Shows mobs near the player and hides or unloads far ones.
    void OnPlayerMoveOutOfChunk();

    /// The compressed file of every record, also written to the device cache in the player's
    /// own world when the store may be saved.
    std::vector<uint8_t> Commit();
    /// What a push sends as "creature": the file, or nothing while the store may not be saved.
    std::optional<std::vector<uint8_t>> BytesForPush();

    /// The device cache of a world's file.
    static std::string CachePath(const std::string& cacheFolder, int worldId);

    /// The owner added or removed a mob of the world that no push has yet carried to the server:
    /// a number that changes with each such change, 0 when there is none. Kept across runs.
    static int UnsentMark(int worldId);
    static void MarkUnsent(int worldId);
    /// Clears the mark when it is still `mark`: the push that carried it was taken.
    static void ClearUnsent(int worldId, int mark);

    void OnDestroy() override;

private:
    std::vector<CreatureData>& RegionList(int64_t regionKey);
    /// Within the hide distance shown (made when it has no copy), up to twice it hidden, beyond
    /// that its copy goes and its position is kept.
    void UpdateVisibility(CreatureData& record, int64_t regionKey, glm::vec3 viewpoint);
    /// A live animal of the record under this store, or none for a kind the catalogue lacks.
    Ref<SceneObject> SpawnCopy(const CreatureData& record, int64_t regionKey);
    void OnDataLoaded();

    int worldId = 0;
    bool loaded = false;
    bool canSave = false;
    std::vector<CreatureRegion> creatureData;
};

} // namespace palomir
