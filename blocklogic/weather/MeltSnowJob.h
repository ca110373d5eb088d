// Snow and ice losing a stage: over a whole chunk, or at random on its top cells.
#pragma once

#include "blocklogic/weather/SnowJob.h"

#include <cstdint>
#include <span>
#include <unordered_map>

namespace palomir {

class Chunk;

/// One melting stage over every cell: snow block → stacked snow → plate → melting snow → air,
/// ice → water, at any height.
class MeltSnowJob {
public:
    /// The stage each snow and ice cell value goes to; built with the snow tables.
    static const std::unordered_map<uint16_t, uint16_t>& MeltMapping();
    static CellWrites Run(std::span<CellWord> cells);
    static void MeltSnow(Chunk* chunk);
};

/// A random stage on the top cells only: each column melts with chance `meltingRate`.
class MeltSnowOnTopJob {
public:
    static CellWrites Run(std::span<CellWord> cells, std::span<const uint16_t> topMap,
                          float meltingRate, int seed);
    static void MeltSnowOnTop(Chunk* chunk, float meltingRate, int seed);
};

/// What the snow and melt jobs do with their writes on a loaded chunk: rebuild it, and record
/// the writes with the world's edits near the player.
void ApplyWeatherWrites(Chunk& chunk, const CellWrites& writes);

} // namespace palomir
