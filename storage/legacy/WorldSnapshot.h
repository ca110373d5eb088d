// The change log of one play session in a whole-file world.
#pragma once

#include "storage/legacy/SporadicBlock.h"
#include "voxel/cell/ChunkCoord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace palomir {

/// The cells changed in one world during one play session, grouped by chunk under the chunk's
/// contiguous index (x × 100000 + z), and a count of changes. Whole-file worlds log every edit
/// here; region worlds use only the count. Main thread only, except `Bake` on a copy.
class WorldSnapshot {
public:
    using Cells = std::vector<SporadicBlock>;

    WorldSnapshot() = default;
    /// Reads the byte form. Never fails as a whole: damage keeps the chunks read before it, with
    /// an error logged.
    explicit WorldSnapshot(std::span<const uint8_t> decompressedData);
    /// The downloaded (compressed) form; nothing, with an error logged, for no bytes or bytes
    /// that fail their integrity check.
    static std::optional<WorldSnapshot> FromBytes(std::span<const uint8_t> rawData);

    // Carried for downloaded logs; nothing fills or reads them.
    int32_t user_id = 0;
    std::string user_name;
    int32_t world_id = 0;
    /// Unix seconds; set just before the session log is merged into a push.
    int32_t timestamp = 0;
    /// Cells that entered the log; other features add to it as the session's edit counter.
    int32_t modified_count = 0;
    std::string snapshotUrl;
    std::string message;

    /// Logs one changed cell of a chunk. A cell already in the log is replaced and not counted
    /// again; a new one is appended to its chunk's list.
    void AddBlock(ChunkCoord chunk, SporadicBlock block);
    /// Empties the log and its count.
    void Reset();
    /// The byte form with one section.
    std::vector<uint8_t> Bake() const;

    /// The chunks in the order they first changed, each with its cells in the order they first
    /// changed.
    const std::vector<std::pair<int32_t, Cells>>& Chunks() const { return unbakedModifiedBlock; }
    bool IsEmpty() const { return unbakedModifiedBlock.empty(); }
    /// Lays another log's cells over this one, cell by cell, as `AddBlock` would.
    void MergeFrom(const WorldSnapshot& newer);
    /// Forgets the cells the server has accepted: those of `sent` that have not changed since.
    /// The count drops by as many.
    void RemoveSent(const WorldSnapshot& sent);

private:
    Cells& ChunkCells(int32_t key);

    std::vector<std::pair<int32_t, Cells>> unbakedModifiedBlock;
    std::unordered_map<int32_t, size_t> chunkSlots;
};

} // namespace palomir
