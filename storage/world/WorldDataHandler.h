// The storage of one world, whatever its format.
#pragma once

#include "storage/world/WorldRule.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace palomir {

/// The storage of one world: records its edits, lays them over generated chunks, writes them
/// to the device and merges them into the server's copy. Main thread only, except the work
/// that `PrepareCommit` hands out.
class WorldDataHandler {
public:
    WorldDataHandler(int id, int seed, std::string biomeName);
    virtual ~WorldDataHandler() = default;
    WorldDataHandler(const WorldDataHandler&) = delete;
    WorldDataHandler& operator=(const WorldDataHandler&) = delete;

    /// Negative for worlds made on the device while the server was away.
    int id;
    int seed;
    std::string biomeName;
    /// Where the world's creature file lies on the server; empty when unknown.
    std::string creatureDataUrl;
    /// The owner's rule; the default until the stored one has been read.
    WorldRule worldRule;

    /// Uploads the pending edits; `onDone` gets whether the server took them.
    virtual void Push(std::function<void(bool)> onDone) = 0;
    /// Copies, on the main thread, everything the device commit writes, and returns the work
    /// that writes the copy: it runs on a worker thread and touches nothing else. Empty when
    /// the format writes nothing.
    virtual std::function<void()> PrepareCommit() { return {}; }

    /// Lays the stored edits over the freshly generated cells of a chunk and then runs
    /// `onDone`, perhaps in a later frame; `voxelMap` must stay alive until then.
    virtual void FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                 std::function<void()> onDone) = 0;

    /// One edited cell.
    virtual void OnBlockDataChanged(ChunkCoord coord, int index, CellWord word) = 0;
    /// Edited cells, pairwise.
    virtual void OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                    std::span<const CellWord> words) = 0;
    /// One cell's metadata; no bytes means removed.
    virtual void OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                                   std::span<const uint8_t> data) = 0;
    /// The server holds data for the chunk's region.
    virtual bool IsHaveDataInManifest(ChunkCoord coord) const = 0;
};

} // namespace palomir
