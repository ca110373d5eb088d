// Generates a chunk's cells: biome terrain, the biome's filter, and its trees.
#pragma once

#include <span>
#include <vector>

#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/terrain/DeadBluePrint.h"

namespace palomir {

class BiomeEviromentRule;

/// The generated part of population, before world storage lays the stored edits over it.
/// Pure: safe in a job, and the same seed always gives the same cells.
class ChunkPopulator {
public:
    /// Fills a zeroed map of 256·H words: terrain, filter, then trees stamped as plain ids (cut
    /// at the chunk's sides). Returns the trees that were placed.
    static std::vector<DeadBluePrint> Populate(const BiomeEviromentRule& biome, ChunkCoord coord,
                                               std::span<CellWord> cells, int seed);
    /// Chooses the trees of a generated map: the layout by chunk, the blueprint by point, each
    /// rooted on the highest cell that is not air or snow, and only when that cell is grass.
    static std::vector<DeadBluePrint> ChooseTrees(const BiomeEviromentRule& biome, ChunkCoord coord,
                                                  std::span<const CellWord> cells, int seed);
    /// Stamps the trees into the map, each turned by a quarter-turn count drawn per tree.
    static void StampTrees(std::span<const DeadBluePrint> trees, ChunkCoord coord,
                           std::span<CellWord> cells, int seed);
};

} // namespace palomir
