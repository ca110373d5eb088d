// The land a world's generator makes, for laying recipes onto it.
#pragma once

#include "voxel/cell/CellWord.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace palomir {

class BiomeEviromentRule;

/// The generated cells of a world, chunk by chunk as the game populates them (terrain, the
/// biome's filter, trees), and the bare land under the trees. Chunks are generated on first
/// use and kept.
class GroundMap {
public:
    GroundMap(const BiomeEviromentRule& biome, int seed, int height);

    int Height() const { return height; }
    /// The generated word of a cell, trees included; air outside the height.
    CellWord Generated(glm::ivec3 cell);
    /// The height of the highest cell of bare land (no trees) in a column; -1 when it is all
    /// air.
    int Surface(int x, int z);
    /// The generated word of a cell of bare land.
    CellWord BareAt(glm::ivec3 cell);
    /// Clears every tree that reaches into the columns from `from` to `to` (x and z of both,
    /// inclusive) through `clear`, which gets each of the tree's cells.
    template<class F>
    void ForEachTreeCellNear(glm::ivec3 from, glm::ivec3 to, F&& clear);

private:
    struct Chunk {
        std::vector<CellWord> full;
        std::vector<CellWord> bare;
        /// The trees' boxes in world cells, as (lowest, highest) corners.
        std::vector<std::pair<glm::ivec3, glm::ivec3>> trees;
    };
    Chunk& ChunkOf(int x, int z);

    const BiomeEviromentRule& biome;
    int seed;
    int height;
    std::map<std::pair<int, int>, Chunk> chunks;
};

template<class F>
void GroundMap::ForEachTreeCellNear(glm::ivec3 from, glm::ivec3 to, F&& clear)
{
    constexpr int CHUNK_WIDTH = 16;
    // A tree is cut at its chunk's sides, so only the chunks of the columns hold its cells.
    for (int cx = from.x / CHUNK_WIDTH; cx <= to.x / CHUNK_WIDTH; ++cx) {
        for (int cz = from.z / CHUNK_WIDTH; cz <= to.z / CHUNK_WIDTH; ++cz) {
            Chunk& chunk = ChunkOf(cx * CHUNK_WIDTH, cz * CHUNK_WIDTH);
            for (const auto& [low, high] : chunk.trees) {
                if (high.x < from.x || low.x > to.x || high.z < from.z || low.z > to.z) {
                    continue;
                }
                for (int x = low.x; x <= high.x; ++x) {
                    for (int z = low.z; z <= high.z; ++z) {
                        for (int y = low.y; y <= high.y; ++y) {
                            const glm::ivec3 cell(x, y, z);
                            if (Generated(cell) != BareAt(cell)) {
                                clear(cell);
                            }
                        }
                    }
                }
            }
        }
    }
}

} // namespace palomir
