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
    /// Creates a world, appends it to the list and saves the cache; `callback(record)` when it
    /// is ready to be entered. `presetData` and `compressedSnapshotData` are a prebuilt city's.
    static void CreateWorld(const std::string& worldName, int32_t seed,
                            const BiomeEviromentRule& biome,
                            std::function<void(const WorldPtr&)> callback,
                            std::vector<uint8_t> presetData = {},
                            std::vector<uint8_t> compressedSnapshotData = {});
    /// Deletes a world; `callback()` exactly once, whether it went or stayed.
    static void DeleteWorld(const WorldPtr& world, std::function<void()> callback);

    /// Writes the list cache.
    static void SaveCache();
    /// Forgets everything of this run: the next `GetAllWorlds` starts afresh.
    static void Reset();

private:
    static int32_t DrawLocalId();
    static void Remove(int32_t id);
};

} // namespace palomir
