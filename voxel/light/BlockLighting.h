// Light from light-emitting blocks: first lighting, crossing chunk sides, relighting edits.
#pragma once

#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/light/ChunkLight.h"

namespace palomir {

class LightWorld;

/// Block light. A source of level L gives its clear neighbours L - 1, the next ring L - 2 and
/// so on; absorbing blocks take more a step. Light only ever rises in a flood; darkening is a
/// separate, bounded pass. There is no sky light. Main thread only.
class BlockLighting {
public:
    /// An index and the level that reaches it.
    struct Arrival {
        int index = 0;
        int level = 0;
    };

    /// Appends every source of the map to `seeds` and sets its own level there.
    static void CollectEmitters(std::span<const CellWord> cells, std::span<const int> levels,
                                std::vector<uint8_t>& lightMap, std::vector<int>& seeds);
    /// Applies arriving light: each arrival that raises its cell is set and becomes a seed;
    /// one that raises nothing (a source, an absorbing block, a brighter cell) is skipped.
    static void Validate(std::span<const CellWord> cells, std::span<const int> levels,
                         std::span<const Arrival> arrivals, std::vector<uint8_t>& lightMap,
                         std::vector<int>& seeds);
    /// Spreads light breadth-first from the seeds. Light that reaches a side at level 3 or more
    /// is appended to `outgoing` with the level it arrives with in the side chunk.
    static void Flood(std::span<const CellWord> cells, std::span<const int> levels,
                      std::span<const int> seeds, std::vector<uint8_t>& lightMap,
                      std::vector<LightEntry>& outgoing);

    /// The first (or a repeated full) lighting of a chunk: its sources, plus the light its side
    /// chunks sent toward it before it was lit.
    static void EmmitLightWhenInit(LightWorld& world, ChunkCoord coord);
    /// Floods the chunk from the seeds and hands what leaves it to the side chunks.
    static void PropogationLight(LightWorld& world, ChunkCoord coord, std::span<const int> seeds);
    /// The light waiting in the side chunks for this one, in side order.
    static std::vector<Arrival> CollectEmmitingBlockFromOtherChunk(LightWorld& world,
                                                                   ChunkCoord coord);
    /// Delivers outgoing light to the side chunks that are loaded.
    static void HandleEmit(LightWorld& world, ChunkCoord coord,
                           std::span<const LightEntry> entries);
    /// Light arriving from a side chunk. Ignored until the chunk is lit (it pulls the light
    /// itself then); otherwise applied at once and a rebuild requested.
    static void HandleLightFromAnotherChunk(LightWorld& world, ChunkCoord coord,
                                            std::span<const Arrival> arrivals);

    /// Relights after the word of a world cell changed: a new source floods, an absorbing
    /// block or a removed source darkens, an opened cell lets its neighbours' light in.
    static void RecalculateLighting(LightWorld& world, glm::ivec3 cell);
    /// Floods from the six neighbours of a cell.
    static void PropogationLightAround(LightWorld& world, glm::ivec3 cell);
    /// Darkens the light that came through a cell whose light was `lastLightLevel`, within a
    /// box 32 wide and 89 high around it, then refills from the brighter cells at the edge.
    static void ShutTheLight(LightWorld& world, int lastLightLevel, glm::ivec3 cell);
};

} // namespace palomir
