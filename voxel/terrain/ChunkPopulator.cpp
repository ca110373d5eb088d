/*
 * Runs a chunk through terrain, filter and trees, in that order. ChooseTrees only reads the
 * finished ground and returns the placements; StampTrees then writes them, so no stamped tree can
 * change where another one roots. Each draw is keyed by chunk, point and seed, and each call uses
 * its own Random, so no state is shared between chunks.
 */
#include "voxel/terrain/ChunkPopulator.h"

#include "blueprints/model/BluePrint.h"
#include "platform/Random.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/terrain/TerrainNoise.h"

namespace palomir {
namespace {

// Inner points take any tree; points nearer a side take a narrow standard tree.
constexpr int INNER_MIN = 4;
constexpr int INNER_MAX = 11;
constexpr int QUARTER_TURNS = 4;

// Both limits are inclusive, which leaves at least four cells between an inner point and each side
// of the chunk.
bool IsInner(glm::ivec3 p)
{
    return p.x >= INNER_MIN && p.x <= INNER_MAX && p.z >= INNER_MIN && p.z <= INNER_MAX;
}

} // namespace

std::vector<DeadBluePrint> ChunkPopulator::Populate(const BiomeEviromentRule& biome,
                                                    ChunkCoord coord, std::span<CellWord> cells,
                                                    int seed)
{
    biome.PopulateChunkBlock(cells, coord.Origin(), seed);
    // The filter runs before the trees, so they root on the filtered ground and the filter never
    // sees them.
    biome.BiomeFilter(cells);
    std::vector<DeadBluePrint> trees = ChooseTrees(biome, coord, cells, seed);
    StampTrees(trees, coord, cells, seed);
    return trees;
}

std::vector<DeadBluePrint> ChunkPopulator::ChooseTrees(const BiomeEviromentRule& biome,
                                                       ChunkCoord coord,
                                                       std::span<const CellWord> cells, int seed)
{
    std::vector<DeadBluePrint> trees;
    const auto layouts = static_cast<int>(biome.treeDistribution.size());
    // Standard trees alone grow nothing, because the draw below is made over `treeBlueprints`.
    if (layouts == 0 || biome.treeBlueprints.empty()) {
        return trees;
    }
    // The same draws as the global white noise, from a generator of our own so that
    // population can run in a job.
    Random random;
    const auto cx = static_cast<float>(coord.x);
    const auto cz = static_cast<float>(coord.z);
    const int layout = TerrainNoise::Get2DWhiteNoiseInRange(cx, cz, layouts, seed, random);
    const auto& points = biome.treeDistribution[static_cast<size_t>(layout)];
    const auto kinds = static_cast<int>(biome.treeBlueprints.size());
    const int height = static_cast<int>(cells.size() / 256);
    const TerrainBlocks& b = biome.blocks;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::ivec3 point = points[i];
        // A point outside the chunk would give the index of another column, or one outside the
        // map.
        if (point.x < 0 || point.x > 15 || point.z < 0 || point.z > 15) {
            continue;
        }
        // The key uses the point's place in the list, so a skipped point does not shift the draws
        // of later ones, but reordering a layout changes its trees.
        const int pick = TerrainNoise::Get2DWhiteNoiseInRange(
            cx + static_cast<float>(layout), cz + static_cast<float>(i), kinds, seed, random);
        std::shared_ptr<const BluePrint> tree = biome.treeBlueprints[static_cast<size_t>(pick)];
        if (!IsInner(point)) {
            if (biome.standardTrees.empty()) {
                continue;
            }
            // The same pick is wrapped to the shorter or longer list: pick 4 with 3 standard trees
            // takes number 1.
            tree = biome.standardTrees[static_cast<size_t>(pick) % biome.standardTrees.size()];
        }
        const int column = point.z + 16 * point.x;
        for (int y = height - 1; y >= 0; --y) {
            const int index = column + 256 * y;
            const int id = cells[static_cast<size_t>(index)] & Cell::BLOCK_ID_MASK;
            if (id == 0 || id == b.stackedSnow || id == b.snowBlock || id == b.snowPlate) {
                continue;
            }
            // The first cell that is neither air nor snow decides, and only the base grass id
            // counts. Water, a flower or another grass shade leaves the point without a tree.
            if (id == b.grass && tree != nullptr) {
                trees.push_back({{point.x, y + 1, point.z}, 0, tree});
            }
            break;
        }
    }
    return trees;
}

void ChunkPopulator::StampTrees(std::span<const DeadBluePrint> trees, ChunkCoord coord,
                                std::span<CellWord> cells, int seed)
{
    if (trees.empty()) {
        return;
    }
    Random random;
    const int height = static_cast<int>(cells.size() / 256);
    // Trees replace terrain as plain ids, without facing.
    const BlueprintTarget target = BlueprintTarget::Chunk(cells, height, Cell::BLOCK_ID_MASK);
    for (const DeadBluePrint& tree : trees) {
        // The turn is drawn from the chunk's x and the tree's chunk-local z, so it can be repeated
        // without storing it.
        const int turn = TerrainNoise::Get2DWhiteNoiseInRange(static_cast<float>(coord.x),
                                                              static_cast<float>(tree.position.z),
                                                              QUARTER_TURNS, seed, random);
        // The pointer must not be null; ChooseTrees keeps this by dropping null blueprints.
        tree.bluePrint->FillInto(target, tree.position, turn);
    }
}

} // namespace palomir
