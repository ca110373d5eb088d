// The storage of a whole-file world.
#pragma once

#include "storage/legacy/ChunkData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldDataHandler.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace palomir {

/// A world kept as one whole-world file: regions of 32 × 32 chunks, each chunk with the list of
/// its edited cells. Only edits that arrive as a placed or broken cell are stored; other cell
/// edits are ignored or refused, and metadata is not supported. Every stored edit is also
/// logged in the session's change log. Main thread only, except `GetBakedData` on a copy.
class WorldData : public WorldDataHandler {
public:
    /// Chunks a side of a whole-file region.
    static constexpr int REGION_CHUNKS = 32;
    /// Ids whose cells the heat map leaves out.
    static constexpr int HEAT_SKIPPED_IDS[] = {13, 14, 15};

    struct Region {
        /// Chunk x and z divided by 32, truncating toward zero.
        int32_t x = 0;
        int32_t z = 0;
        /// In the order the chunks were added.
        std::vector<std::pair<ChunkCoord, ChunkData>> chunkData;

        ChunkData* FindChunkData(ChunkCoord coord);
    };

    struct HeatEntry {
        ChunkCoord coord;
        const ChunkData* chunk = nullptr;
        int count = 0;
    };

    /// A new, empty world: no regions, the device's blueprint progress, the default rule. Edits
    /// are logged in `session`.
    WorldData(int id, int seed, std::string biomeName, std::shared_ptr<WorldSnapshot> session);
    /// Parses a whole-world file (uncompressed). Nothing, with a warning logged, when its
    /// regions are damaged or cut short; a damaged blueprint section or rule after them reads
    /// as none or the default, also with a warning.
    static std::unique_ptr<WorldData> Parse(int id, std::span<const uint8_t> data,
                                            std::shared_ptr<WorldSnapshot> session);

    /// Whole-file worlds are pushed whole by the world record; this shows "Push not available!"
    /// and throws `NotImplementedError`.
    void Push(std::function<void(bool)> onDone) override;
    /// Bakes the world file and the session log now; the work writes them as the device copy
    /// "/World/" + "w" + id and "/Cache/" + id + "_local.ss".
    std::function<bool()> PrepareCommit() override;
    /// The device copy of the world file, and of the session's change log.
    static constexpr const char* LOCAL_PATH = "/World/";
    static constexpr const char* LOG_PATH = "/Cache/";
    std::string LocalName() const { return "w" + std::to_string(id); }
    std::string LocalLogName() const { return std::to_string(id) + "_local.ss"; }
    void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                         std::function<void()> onDone) override;
    /// Silent single-cell edits are not stored: throws `NotImplementedError`.
    void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) override;
    /// Batches of cells (snow, free objects) are not stored; nothing happens.
    void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                            std::span<const CellWord> words) override;
    /// The live edit: stored in the chunk's list and logged in the session.
    void OnBlockDataChanged(ChunkCoord coord, SporadicBlock block, CellWord word) override;
    /// Shows "Meta data not available!" and throws `NotImplementedError`.
    void OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                           std::span<const uint8_t> data) override;
    bool IsHaveDataInManifest(ChunkCoord) const override { return false; }

    void OnSpawnCreature(ChunkCoord coord, ChunkData::Creature info);
    void OnRemoveCreature(ChunkCoord coord, ChunkData::Creature info);

    /// Chunks by the number of their cells, busiest first, for visiting bots.
    std::vector<HeatEntry> GennerateHeatMap();
    /// Becomes the world in `data` (the server's current file). The owner keeps their own
    /// blueprint progress and rule. False, with the world left as it was, for damaged data.
    bool Rebake(std::span<const uint8_t> data, bool isMine);
    /// Lays change logs over the world, later logs winning cell by cell.
    void MergeSnapshot(std::span<const WorldSnapshot* const> worldSnapshots);
    /// The whole-world file. `optimize` frees each chunk's caches once it is written.
    std::vector<uint8_t> GetBakedData(bool optimize);

    /// The chunk's entry and its region, both added when missing.
    std::pair<ChunkData*, Region*> FindChunkData(ChunkCoord coord);
    const std::vector<Region>& Regions() const { return regions; }
    WorldSnapshot& Session() { return *session; }

private:
    WorldData(int id, std::shared_ptr<WorldSnapshot> session);
    /// Reads seed, biome and regions; returns the offset after them, or nothing when damaged.
    std::optional<size_t> ParseData(std::span<const uint8_t> data);
    /// Reads the blueprint progress and rule that follow the regions.
    void ParseTail(std::span<const uint8_t> data, size_t offset);

    std::vector<Region> regions;
    std::shared_ptr<WorldSnapshot> session;
};

} // namespace palomir
