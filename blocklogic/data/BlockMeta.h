// Reading and writing the metadata bytes of one world cell, and knowing who acts on it.
#pragma once

#include "voxel/cell/ChunkCoord.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace palomir {

class Chunk;
class NeoMovingModule;

/// The cell-data chores every data block shares. Main thread only.
class BlockMeta {
public:
    using Bytes = std::vector<uint8_t>;

    /// The chunk holding a world cell: (x / 16, z / 16).
    static ChunkCoord CoordOf(glm::ivec3 cell);
    /// The cell's index within its chunk: z + 16x + 256y, x and z taken within the chunk.
    static uint16_t IndexOf(glm::ivec3 cell);
    /// The cell's bytes in its chunk's host; none when it has none, they are empty (a removed
    /// record) or the chunk's metadata is not loaded.
    static const Bytes* Read(const Chunk* chunk, glm::ivec3 cell);
    /// The same, looking the chunk up.
    static const Bytes* Read(glm::ivec3 cell);
    /// Stores the cell's bytes in the world's storage; no bytes removes them.
    static void Write(glm::ivec3 cell, std::span<const uint8_t> bytes);
    static void Remove(glm::ivec3 cell) { Write(cell, {}); }

    /// The movement module is the local player's.
    static bool IsLocalPlayer(const NeoMovingModule& module);
};

} // namespace palomir
