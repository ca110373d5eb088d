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
class WorldData;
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
    /// The key the device sent with the request that created the world, as the server
    /// reports it to the owner; empty for worlds created without one.
    std::string createKey;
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
    /// A whole-file world keeps every edit here (and in its device log) until a push carrying
    /// it is accepted.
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
    /// Uploads a device-made world as a new server world; `onDone(true)` on success. With its
    /// creation key the server fills the world that a creation request with the same key made,
    /// when that request's answer was lost, instead of making a second one.
    void LocalPush(std::function<void(bool)> onDone) const;
    /// The key a device-made world was created with, kept in the preferences under its id;
    /// empty when it has none (it was made before worlds had keys).
    std::string CreateKey() const;
    void SetCreateKey(const std::string& key) const;
    void ForgetCreateKey() const;

    // Whole-file worlds.
    /// The whole-file data, or nothing; and whether the server's copy is older than the record.
    using DataCallback = std::function<void(std::optional<std::vector<uint8_t>>, bool)>;
    /// A downloaded change set and its time; the device's own logs come last.
    using TimedSnapshot = std::pair<int64_t, std::shared_ptr<const WorldSnapshot>>;
    using Prehandle = std::function<void(std::vector<TimedSnapshot>&)>;
    /// Fetches the server's whole-file data (inflated), or the device copy under maintenance,
    /// for a world made on the device, or when the server's copy cannot be had. Reports the
    /// visit after a download when `logVisit`.
    static void NeoRequestData(const std::shared_ptr<WorldModel>& record, DataCallback callback,
                               bool logVisit);
    /// Downloads the server's change sets and merges them into the whole-file handler in time
    /// order, with the device log last when `pushLocalSnapshotTo`; that log's edits then stay
    /// in the session until a push carries them.
    static void LoadSnapshots(const std::shared_ptr<WorldModel>& record,
                              std::function<void()> callback, bool pushLocalSnapshotTo,
                              Prehandle prehandle);
    /// One merge upload of the whole world and the session's log; `onPushed(true)` once the
    /// server took it, which forgets the edits it carried. Nothing is sent for a visitor who
    /// may not build, under maintenance or for a world made on the device: false at once.
    static void PushSnapshot(const std::shared_ptr<WorldModel>& record,
                             std::function<void(bool)> onPushed, bool optimize);
    /// The device log of the last session ("/Cache/" + id + "_local.ss"), or nothing.
    std::optional<WorldSnapshot> GetLocalSnapshot() const;
    /// Deletes the device log.
    void DeleteLocalSnapshot() const;
};

} // namespace palomir
