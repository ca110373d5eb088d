/*
 * Generates real chunks with ChunkPopulator and draws one vertical slice through them as pixels.
 * Paint scores two slices in each of six chunk rows, keeps a copy of the best row, then walks its
 * columns from the top down, putting sky where a cell is empty and the result of ColourOf
 * elsewhere. The biome's block ids and sky colours must be set before the call, because the result
 * is baked into its pixels.
 */
#include "voxel/terrain/BiomeIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "voxel/cell/ChunkCoord.h"
#include "voxel/terrain/BiomeEviromentRule.h"
#include "voxel/terrain/ChunkPopulator.h"
#include "voxel/terrain/MarsBiome.h"

namespace palomir {
namespace {

constexpr int ICON_HEIGHT = 64;
constexpr int CHUNKS_ACROSS = BiomeIcon::SIZE / 16;
// A scenic stretch, the same for every biome.
constexpr ChunkCoord FIRST_CHUNK{300, 303};
constexpr int SLICE_Z = 9;
constexpr int ICON_SEED = 20240611;
// The view starts this far under the lowest surface. At 3 pixels a cell it shows 22 layers, so a
// lowest surface at y 12 gives a view from y 6 to 27.
constexpr int GROUND_BELOW_LOWEST = 6;
constexpr int PIXELS_PER_CELL = 3;
constexpr int CANDIDATE_ROWS = 6;
// Relief beyond this earns no more score: a peak 12 above the lowest surface is 18 above the
// bottom of the view, and much higher land would leave the picture.
constexpr int MAX_RELIEF = 12;
constexpr float SUN_RADIUS = 5.0f;

bool IsGround(const BiomeEviromentRule& biome, int id)
{
    const TerrainBlocks& b = biome.blocks;
    return id == b.dirt || id == b.stone || id == b.bedrock ||
           (id >= b.grass && id <= b.grass + 3) || (id >= b.sand && id <= b.sand + 2);
}

// `depth` counts cells below the surface of the ground. The first branch that matches wins, and an
// id that none of them knows keeps the plant green.
glm::vec3 ColourOf(const BiomeEviromentRule& biome, int id, int depth)
{
    const TerrainBlocks& b = biome.blocks;
    glm::vec3 c(0.25f, 0.5f, 0.2f); // leaves and other plants
    // With a grass id of 0 this range would claim the low ids that follow it, so 0 is excluded;
    // the sand branch does the same.
    if (id >= b.grass && id <= b.grass + 3 && b.grass != 0) {
        c = depth == 0 ? glm::vec3(0.42f, 0.72f, 0.3f) : glm::vec3(0.5f, 0.36f, 0.22f);
    } else if (id >= b.sand && id <= b.sand + 2 && b.sand != 0) {
        c = {0.93f, 0.84f, 0.58f};
    } else if (id == b.water) {
        c = {0.25f, 0.5f, 0.85f};
    } else if (id == b.stone || id == b.bedrock) {
        c = {0.55f, 0.56f, 0.58f};
    } else if (id == b.dirt) {
        c = {0.5f, 0.36f, 0.22f};
    } else if (id == b.snowBlock || id == b.snowPlate || id == b.stackedSnow || id == b.iceBlock) {
        c = {0.94f, 0.96f, 1.0f};
    }
    // These colours replace one chosen above, so the step must come after the chain. Lava returns
    // at once and keeps its full brightness at every depth.
    if (const auto* mars = dynamic_cast<const MarsBiome*>(&biome)) {
        if (id == mars->lavaBlock) {
            return {1.0f, 0.55f, 0.12f};
        }
        if (id == mars->rockBlock || id == mars->nearLavaBlock || id == mars->highHillBlock ||
            id == 1) {
            c = id == mars->highHillBlock ? glm::vec3(0.62f, 0.3f, 0.22f)
                                          : glm::vec3(0.78f, 0.42f, 0.28f);
        }
    }
    // Deeper cells darken, so the cut reads as land rather than a flat shape.
    return c * std::max(0.55f, 1.0f - 0.06f * static_cast<float>(depth));
}

// The index of a chunk-local cell.
size_t CellOffset(int x, int y, int z)
{
    return static_cast<size_t>(z) + 16 * static_cast<size_t>(x) + 256 * static_cast<size_t>(y);
}

void Put(std::vector<uint8_t>& pixels, int x, int y, glm::vec3 c)
{
    const int pixel = y * BiomeIcon::SIZE + x;
    uint8_t* p = &pixels[4 * static_cast<size_t>(pixel)];
    for (int k = 0; k < 3; ++k) {
        // The clamp is needed because the sun's glow can push a channel past 1, which would not
        // fit a byte. A channel of 0.5 becomes 128.
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f));
    }
    p[3] = 255;
}

} // namespace

void BiomeIcon::Paint(BiomeEviromentRule& biome)
{
    constexpr int height = 128;
    // Candidate stretches; the icon shows the one with the most going on.
    std::vector<std::vector<CellWord>> chunks(CHUNKS_ACROSS,
                                              std::vector<CellWord>(256 * height, 0));
    std::vector<std::vector<CellWord>> best;
    int bestScore = -1;
    int bestSlice = SLICE_Z;
    for (int row = 0; row < CANDIDATE_ROWS; ++row) {
        for (auto& cells : chunks) {
            // Population expects a zeroed map and may leave the upper layers untouched, so land of
            // the previous row would show through without this.
            std::fill(cells.begin(), cells.end(), 0);
        }
        for (int k = 0; k < CHUNKS_ACROSS; ++k) {
            const ChunkCoord c{FIRST_CHUNK.x + k, FIRST_CHUNK.z + row};
            ChunkPopulator::Populate(biome, c, chunks[static_cast<size_t>(k)], ICON_SEED);
        }
        for (const int slice : {SLICE_Z, SLICE_Z - 5}) {
            int low = height;
            int high = 0;
            int features = 0;
            for (int x = 0; x < SIZE; ++x) {
                const auto& cells = chunks[static_cast<size_t>(x / 16)];
                int top = height - 1;
                while (top > 0 && cells[CellOffset(x % 16, top, slice)] == 0) {
                    --top;
                }
                low = std::min(low, top);
                high = std::max(high, top);
                features += top > low + 4 ? 1 : 0;
            }
            // Relief weighs four times a column that stands out: relief 9 with 10 such columns
            // scores 46, while relief 15 counts as 12 and scores 58.
            const int score = std::min(high - low, MAX_RELIEF) * 4 + features;
            // No score is below 0, so the first candidate always passes and `best` is filled
            // before cellAt reads it. A tie keeps the earlier candidate.
            if (score > bestScore) {
                bestScore = score;
                // This has to be a copy, because the next row overwrites `chunks`.
                best = chunks;
                bestSlice = slice;
            }
        }
    }
    const auto cellAt = [&](int x, int y) {
        return Cell::BlockId(best[static_cast<size_t>(x / 16)][CellOffset(x % 16, y, bestSlice)]);
    };
    int lowest = height;
    for (int x = 0; x < SIZE; ++x) {
        int top = height - 1;
        while (top > 0 && cellAt(x, top) == 0) {
            --top;
        }
        lowest = std::min(lowest, top);
    }
    const int base = std::max(0, lowest - GROUND_BELOW_LOWEST);

    biome.iconSize = SIZE;
    biome.iconPixels.assign(static_cast<size_t>(SIZE) * ICON_HEIGHT * 4, 255);
    const glm::vec3 top(biome.skyTopColor);
    const glm::vec3 horizon(biome.skyHorizonColor);
    const glm::vec2 sun(48.0f, 50.0f);
    for (int x = 0; x < SIZE; ++x) {
        int depth = 0;
        // The order matters: depth grows from the surface met on the way down.
        for (int py = ICON_HEIGHT - 1; py >= 0; --py) {
            const int y = base + py / PIXELS_PER_CELL;
            // Over high land the view can reach past the top of the map, and those cells count as
            // air.
            const int id = y < height ? cellAt(x, y) : 0;
            if (id == 0) {
                const float t = static_cast<float>(py) / static_cast<float>(ICON_HEIGHT - 1);
                glm::vec3 sky = horizon + (top - horizon) * t;
                const float d =
                    glm::distance(glm::vec2(static_cast<float>(x), static_cast<float>(py)), sun);
                if (d < SUN_RADIUS) {
                    sky = glm::vec3(1.0f, 0.97f, 0.85f);
                } else if (d < SUN_RADIUS * 2.0f) {
                    // The glow fades from 0.25 at the sun's rim to nothing at twice its radius;
                    // 7.5 pixels out it adds 0.125.
                    sky += glm::vec3(0.25f) * (1.0f - (d - SUN_RADIUS) / SUN_RADIUS);
                }
                Put(biome.iconPixels, x, py, sky);
                depth = 0;
                continue;
            }
            // Depth is kept in pixels here: pixel 7 below the surface is cell depth 2, which
            // darkens the colour to 0.88.
            Put(biome.iconPixels, x, py, ColourOf(biome, id, depth / PIXELS_PER_CELL));
            // Ground darkens with depth below its own surface, not below a tree.
            depth = IsGround(biome, id) ? depth + 1 : 0;
        }
    }
}

} // namespace palomir
