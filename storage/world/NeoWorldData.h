// The storage of a region world.
#pragma once

#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldDataHandler.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace palomir {

/// A world the server keeps as regions of 8 × 8 chunks. The device keeps the player's edits in
/// two snapshots under the cache folder: id + ".ss" for those the server has not accepted, and
/// id + "_outdate.ss" for those it has accepted but whose region files may not show them yet.
class NeoWorldData : public WorldDataHandler {
public:
    /// Reads both snapshots from `cacheFolder` (which ends with "/"); `cellsPerChunk` is that
    /// of the world's own chunk height.
    NeoWorldData(int id, int seed, std::string biomeName, int cellsPerChunk,
                 std::string cacheFolder);

    /// The folder of change caches under the data folder.
    static std::string DefaultCacheFolder();

    void Push(std::function<void(bool)> onDone) override;
    std::function<void()> PrepareCommit() override;
    void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                         std::function<void()> onDone) override;
    void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) override;
    void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                            std::span<const CellWord> words) override;
    void OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                           std::span<const uint8_t> data) override;
    bool IsHaveDataInManifest(ChunkCoord coord) const override;

    /// Takes a region's downloaded block data (already decompressed), or nothing when the
    /// server has none or the download failed: outdated edits older than the data are dropped,
    /// the bytes are kept for the handler's lifetime and the chunks waiting for them are filled.
    void OnRegionData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes);

    const NeoSnapshot& Pending() const { return notPushedYetChanges; }
    const NeoSnapshot& Outdated() const { return serverOutdatedChanges; }
    std::string PendingPath() const;
    std::string OutdatedPath() const;

private:
    struct Waiting {
        ChunkCoord coord;
        std::span<CellWord> voxelMap;
        std::function<void()> onDone;
    };
    void Fill(ChunkCoord coord, std::span<CellWord> voxelMap, const std::vector<uint8_t>* region);

    std::string cacheFolder;
    /// Region block data by region key; nothing when the server has none.
    std::unordered_map<int64_t, std::optional<std::vector<uint8_t>>> cachedRegion;
    /// Chunks waiting for their region's data, in request order.
    std::unordered_map<int64_t, std::vector<Waiting>> requestingRegion;
    NeoSnapshot serverOutdatedChanges;
    NeoSnapshot notPushedYetChanges;
};

} // namespace palomir
