/*
 * Generates a chunk's land the first time one of its columns is asked for and answers from the
 * kept copy afterwards. Queries inside the height go through ChunkOf, which fills two arrays of
 * one layout, the bare terrain and the same terrain with its trees, plus a box for each tree.
 * Comparing the arrays inside a box tells tree cells from land. References from ChunkOf stay valid
 * while more chunks are made, because a std::map does not move its entries.
 */
#include "tools/worldbake/GroundMap.h"

#include "blueprints/model/BluePrint.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/terrain/ChunkPopulator.h"

#include <algorithm>
#include <stdexcept>

namespace palomir {

namespace {

constexpr int CHUNK_WIDTH = 16;
constexpr int CELLS_PER_LAYER = 256;

// Cell (35, 2, 18) gives 2 + 16 * 3 + 256 * 2 = 562. Negative x or z would give a negative
// remainder, so ChunkOf refuses them.
int IndexInChunk(int x, int y, int z)
{
    return (z % CHUNK_WIDTH) + CHUNK_WIDTH * (x % CHUNK_WIDTH) + CELLS_PER_LAYER * y;
}

} // namespace

GroundMap::GroundMap(const BiomeEviromentRule& biome, int seed, int height)
    : biome(biome), seed(seed), height(height)
{}

GroundMap::Chunk& GroundMap::ChunkOf(int x, int z)
{
    if (x < 0 || z < 0) {
        throw std::runtime_error("a cell lies outside the world");
    }
    const ChunkCoord coord = ChunkCoord::FromCell(x, z);
    const auto key = std::make_pair(coord.x, coord.z);
    auto found = chunks.find(key);
    if (found != chunks.end()) {
        return found->second;
    }
    Chunk chunk;
    const size_t cells = static_cast<size_t>(CELLS_PER_LAYER) * static_cast<size_t>(height);
    chunk.bare.assign(cells, 0);
    biome.PopulateChunkBlock(chunk.bare, coord.Origin(), seed);
    biome.BiomeFilter(chunk.bare);
    // Copied after the filter and before the trees, which keeps the bare land free of them.
    chunk.full = chunk.bare;
    const auto trees = ChunkPopulator::ChooseTrees(biome, coord, chunk.full, seed);
    ChunkPopulator::StampTrees(trees, coord, chunk.full, seed);
    const glm::ivec3 origin = coord.Origin();
    for (const DeadBluePrint& tree : trees) {
        const glm::ivec3 size = tree.bluePrint->size;
        // A turned tree keeps to the square of its longer side around its root.
        const int reach = std::max(size.x, size.z) / 2 + 1;
        const glm::ivec3 root = origin + tree.position;
        // A 5 by 9 tree has a reach of 5. Rooted at the chunk's third column its box would start
        // three columns outside, so it is cut to the chunk.
        const glm::ivec3 low(std::max(root.x - reach, origin.x), std::max(root.y, 0),
                             std::max(root.z - reach, origin.z));
        const glm::ivec3 high(std::min(root.x + reach, origin.x + CHUNK_WIDTH - 1),
                              std::min(root.y + size.y, height - 1),
                              std::min(root.z + reach, origin.z + CHUNK_WIDTH - 1));
        chunk.trees.emplace_back(low, high);
    }
    return chunks.emplace(key, std::move(chunk)).first->second;
}

CellWord GroundMap::Generated(glm::ivec3 cell)
{
    if (cell.y < 0 || cell.y >= height) {
        return 0;
    }
    return ChunkOf(cell.x, cell.z).full[static_cast<size_t>(IndexInChunk(cell.x, cell.y, cell.z))];
}

CellWord GroundMap::BareAt(glm::ivec3 cell)
{
    if (cell.y < 0 || cell.y >= height) {
        return 0;
    }
    return ChunkOf(cell.x, cell.z).bare[static_cast<size_t>(IndexInChunk(cell.x, cell.y, cell.z))];
}

int GroundMap::Surface(int x, int z)
{
    const Chunk& chunk = ChunkOf(x, z);
    for (int y = height - 1; y >= 0; --y) {
        if (!Cell::IsEmpty(chunk.bare[static_cast<size_t>(IndexInChunk(x, y, z))])) {
            return y;
        }
    }
    return -1;
}

} // namespace palomir
