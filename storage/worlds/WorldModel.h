// One world as the game knows it: the server's description plus, while open, its storage.
#pragma once

#include "platform/Json.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class BiomeEviromentRule;
class Texture;
class WorldDataHandler;
class WorldSnapshot;

/// How other players may treat a world. Stored in the list cache by number.
enum class WorldPermissionSetting : int32_t { ViewOnly = 0, ModifyByKey = 1, All = 2 };

/// A world record: built from one world object of a server reply, read from the list cache, or
/// empty for a world the game creates itself. Fields marked "cached" survive the list cache;
/// the others read back empty.
class WorldModel {
public:
    /// The folder of the device copies of whole-file worlds.
    static constexpr const char* LOCAL_PATH = "/World/";
    /// A biome name the server sends for the first biome.
    static constexpr const char* DEFAULT_BIOME_ALIAS = "Default";

    WorldModel() = default;
    /// A record from a server world object. Missing keys give 0, false or no text.
    explicit WorldModel(const Json& world);

    // Cached.
    int32_t Id = 0; // negative for worlds made on the device while the server was away
    std::string Name;
    std::string BiomeName;
    int32_t seed = 0;
    int32_t OwnerId = 0;
    std::string OwnerName;
    std::string ThumbnailMediumUrl;
    /// Base64 of three little-endian floats x, y, z.
    std::string SpawnPoint;
    WorldPermissionSetting WorldSetting = WorldPermissionSetting::ViewOnly;
    int32_t ownerVersion = 0;
    /// 0 or below: a whole-file world; above 0: region storage.
    int32_t serializeVersion = 0;
    std::string PlayerStateUrl;
    bool IsShare = false;
    bool IsLiked = false;
    /// Unix seconds; orders the Home list.
    int64_t UpdatedTimestamp = 0;
    int32_t LikeCount = 0;
    int32_t VisitedCount = 0;
    std::string permissionKey;

    // Transient.
    /// The server's change sets of a whole-file world, as sent; empty when there are none.
    std::shared_ptr<const Json> snapshots;
    std::string DataUrl;
    /// Lowercase hexadecimal MD5 of the stored world data.
    std::string DataChecksum;
    /// A thumbnail made on this device; the record owns it.
    std::shared_ptr<Texture> cacheThumbnail;
    /// The world's storage while it is open or being opened.
    std::shared_ptr<WorldDataHandler> WorldData;
    /// The change log of the session while the world is open; its count serves both formats.
    std::shared_ptr<WorldSnapshot> SessionSnapshot;

    /// The owner is the signed-in player.
    bool IsMine() const;
    /// The player may build here: always in their own worlds, otherwise only with a valid
    /// co-builder key in a world that takes one.
    bool CanModify() const;
    /// `SpawnPoint` decoded; the zero vector when it is empty.
    glm::vec3 SpawnPointPos() const;
    /// "w" followed by the id.
    std::string LocalName() const;

    /// The icon pixels of the record's biome, or of "Land" when no biome has that name; null
    /// when neither exists.
    const BiomeEviromentRule* BiomeForThumbnail() const;

    /// Releases the device-made thumbnail; the record stays usable.
    void Dispose();
    /// Takes the server-side fields of `other`, unless it has no data URL (a cached copy).
    void MergeRemoteData(const WorldModel& other);
    /// The record's time becomes its device file's (0 without one); data URL and checksum go.
    void BindingLocalUpdateTimestamp();
    /// The device copy's bytes, or nothing with an error logged.
    std::optional<std::vector<uint8_t>> LocalDataLoad() const;
    /// Deletes the device copy when present.
    void RemoveLocalData() const;

    /// Opens a record: builds its storage and reads what the world needs before it can be
    /// entered. `callBack(true)` once it can, `callBack(false)` when it cannot be loaded (the
    /// loading overlay's world lock is then released here). Reports the visit.
    static void LoadWorld(const std::shared_ptr<WorldModel>& record,
                          std::function<void(bool)> callBack);
    /// Brings the open world's edits to the server; `callBack` gets whether they arrived.
    static void PullThenPushSnapshot(const std::shared_ptr<WorldModel>& record,
                                     std::function<void(bool)> callBack, bool alsoResetWorld,
                                     int tried);
    /// The "visit_world" event, and for another player's world the visit sent to the server.
    void ReportVisit() const;
    /// Replaces the pending backup with these committed bytes; never for a device-made world.
    /// Safe on the commit job's thread: it touches only files.
    void Backup(std::vector<uint8_t> decompressedMergedWorldData,
                std::vector<uint8_t> decompressedSnapshotData, int32_t modifyCount) const;
    /// Uploads a device-made world as a new server world; `onDone(true)` on success.
    void LocalPush(std::function<void(bool)> onDone) const;
};

} // namespace palomir
