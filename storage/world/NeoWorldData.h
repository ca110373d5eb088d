// The storage of a region world.
#pragma once

#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldDataHandler.h"

#include <string>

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

    const NeoSnapshot& Pending() const { return notPushedYetChanges; }
    const NeoSnapshot& Outdated() const { return serverOutdatedChanges; }
    std::string PendingPath() const;
    std::string OutdatedPath() const;

private:
    std::string cacheFolder;
    NeoSnapshot serverOutdatedChanges;
    NeoSnapshot notPushedYetChanges;
};

} // namespace palomir
