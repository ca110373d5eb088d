// The player's own worlds for the whole run.
#pragma once

#include "platform/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class BiomeEviromentRule;
class Texture;
class WorldModel;

/// The list of the player's worlds, its device cache "u.worlds" in "/Cache/", creation and
/// deletion of worlds. Records are shared: the open world holds the same record as the list.
/// Main thread only.
class WorldsModel {
public:
    using WorldPtr = std::shared_ptr<WorldModel>;

    static constexpr const char* LOCAL_PATH = "/Cache/";
    static constexpr const char* LOCAL_KEY = "u.worlds";
    /// Device-made worlds take ids from this range, both ends included.
    static constexpr int32_t LOCAL_ID_MIN = -100;
    static constexpr int32_t LOCAL_ID_MAX = -2;

    /// The player's worlds in insertion order; a record that replaces another goes to the end.
    static std::vector<WorldPtr>& WorldModels();
    /// Raised when the list has been refreshed from the server.
    static Event<>& OnWorldListUpdate();

    /// Merges the device cache into the list; each cached record takes its device file's time.
    static void GetLocalWorldFile();
    /// Merges records into the list: a record replaces one with its id that is older, else
    /// lends it its server-side fields. True when records were added or replaced.
    static bool MergeData(const std::vector<WorldPtr>& records);
    /// Makes sure the list is loaded and calls `callback` with it.
    static void GetAllWorlds(std::function<void(const std::vector<WorldPtr>&)> callback);
    /// Creates a world on the server (on the device under maintenance or when no server
    /// answers), appends it to the list, saves the cache and makes it the current world;
    /// `callback(record)` once it is ready to be entered. A creation the server refuses is
    /// logged and answers `callback(nullptr)`, so the player may try again. `presetData`,
    /// `compressedSnapshotData` and `thumbnail` are a prebuilt city's, and `presetVersion` the
    /// serialize version it was baked for: a world with the city takes that version, whose chunk
    /// height the city's cells and the terrain under them were laid out for.
    static void CreateWorld(const std::string& worldName, int32_t seed,
                            const BiomeEviromentRule& biome,
                            std::function<void(const WorldPtr&)> callback,
                            std::vector<uint8_t> presetData = {},
                            std::vector<uint8_t> compressedSnapshotData = {},
                            std::shared_ptr<Texture> thumbnail = {}, int32_t presetVersion = 0);
    /// Deletes a world; `callback()` exactly once, whether it went or stayed. A server world
    /// goes from the list only when the server has deleted it or never had it.
    static void DeleteWorld(const WorldPtr& world, std::function<void()> callback);
    /// The serialize version a new world of `biome` gets: the remote setting or the biome's
    /// least, whichever is larger; 0 under maintenance.
    static int32_t NewWorldVersion(const BiomeEviromentRule& biome);

    /// Re-reads the cache and answers its record with that world's id, or null.
    static WorldPtr GetSpecificLocalWorldFile(const WorldModel& worldModel);
    /// Uploads the pending whole-file backup, if any, with two retries 3 s apart until the next
    /// cache read. Nothing under maintenance.
    static void PushBackupData();
    /// Uploads the worlds made on the device during a maintenance, each as a new server world;
    /// once the last one is up, the list is fetched again. Nothing under maintenance.
    static void CheckThenPushLocal();

    /// Writes the list cache.
    static void SaveCache();
    /// Forgets everything of this run: the next `GetAllWorlds` starts afresh.
    static void Reset();

private:
    /// A world of this device, with a negative id and the whole-file form, made at once; it
    /// keeps `createKey` for its upload.
    static void MakeOnDevice(const std::string& worldName, int32_t seed,
                             const std::string& biomeName, const std::string& createKey,
                             std::function<void(const WorldPtr&)> callback);
    static void MakeWorld(const WorldPtr& record, std::function<void(const WorldPtr&)> callback,
                          std::vector<uint8_t> presetData,
                          std::vector<uint8_t> compressedSnapshotData,
                          std::shared_ptr<Texture> thumbnail);
    static WorldPtr NewRecord(const std::string& worldName, int32_t seed,
                              const std::string& biomeName, int32_t version);
    static int32_t DrawLocalId();
    static void Remove(int32_t id);
    static void OnLocalPushed(const WorldPtr& world, bool pushed);
};

} // namespace palomir
