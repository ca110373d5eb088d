/*
 * Both melts work alike: copy the chunk's cells, let a static Run change the copy on a worker and
 * list each change, then hand that list to ApplyWeatherWrites, which alone changes the chunk.
 * MeltSnow looks cells up in MeltMapping, while MeltSnowOnTop draws a random number per top cell.
 * Both read tables that SnowJob::BakeNonSnowableBlocks fills, so baking has to come first.
 */
#include "blocklogic/weather/MeltSnowJob.h"

#include "platform/Jobs.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "storage/world/WorldState.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <vector>

namespace palomir {

namespace {

constexpr float RECORDED_SQR_CHUNK_DISTANCE = 16.0f;
constexpr uint16_t EDIT_AIR = 0x8000;
constexpr double MILLIS_PER_SECOND = 1000.0;

/// Runs `job` on a worker and waits for it, so the chunk's cells are never shared.
template<class Job>
CellWrites OnWorker(Job job)
{
    CellWrites writes;
    // `writes` and `job` are captured by reference, which holds only because Complete blocks until
    // the worker is done with them.
    JobHandle handle = Jobs::Schedule([&] { writes = job(); });
    handle.Complete();
    return writes;
}

} // namespace

void ApplyWeatherWrites(Chunk& chunk, const CellWrites& writes)
{
    if (writes.Empty()) {
        return;
    }
    chunk.WriteWordsUnreported(writes.modifiedIndexes, writes.modifiedBlocks);
    // A new layer, or a plate melted to air, moves the column's top cell, so the top map must be
    // worked out again.
    chunk.MarkTopMapAsDirty();
    chunk.UpdateChunk(true, true);
    const World* world = World::Instance();
    // Sixteen is four chunks squared: a chunk 2 and 3 away gives 13 and is recorded, one 3 and 3
    // away gives 18 and is not.
    if (world && ChunkCoord::SqrDistance(chunk.Coord(), world->PlayerChunkCoord()) <=
                     RECORDED_SQR_CHUNK_DISTANCE) {
        WorldState::OnBlockDataChanged(chunk.Coord(), writes.modifiedIndexes,
                                       writes.modifiedBlocks);
        WorldState::MarkAsDirty();
    }
}

CellWrites MeltSnowJob::Run(std::span<CellWord> cells)
{
    const auto& mapping = MeltMapping();
    CellWrites writes;
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint16_t v = cells[i];
        if (v == 0) {
            continue;
        }
        const auto found = mapping.find(v);
        if (found != mapping.end()) {
            cells[i] = found->second;
            writes.Add(static_cast<int>(i), found->second);
        }
    }
    return writes;
}

void MeltSnowJob::MeltSnow(Chunk* chunk)
{
    if (!chunk || chunk->HaveBeenDestroyed() || !chunk->HasMaps()) {
        return;
    }
    const double start = Clock::RealTime();
    std::vector<CellWord> cells(chunk->Cells().begin(), chunk->Cells().end());
    const CellWrites writes = OnWorker([&] { return Run(cells); });
    ApplyWeatherWrites(*chunk, writes);
    Log::Info("Melting took: {} ms", (Clock::RealTime() - start) * MILLIS_PER_SECOND);
}

CellWrites MeltSnowOnTopJob::Run(std::span<CellWord> cells, std::span<const uint16_t> topMap,
                                 float meltingRate, int seed)
{
    const SnowIds& ids = SnowJob::Ids();
    CellWrites writes;
    for (size_t k = 0; k < topMap.size(); ++k) {
        // The draw depends on seed and column number alone, so skipping one column never changes
        // another's result.
        const uint32_t x =
            SnowRandom::Advanced(static_cast<uint32_t>(seed) + static_cast<uint32_t>(k));
        if (SnowRandom::ToFloat(x) > meltingRate) {
            continue;
        }
        const size_t i = topMap[k];
        if (i >= cells.size()) {
            continue;
        }
        const uint16_t v = cells[i];
        uint16_t to = v;
        if (v == ids.snowBlock) {
            to = ids.stackedSnow;
        } else if (v == ids.iceBlock) {
            to = ids.water;
        } else if (v == ids.stackedSnow) {
            to = ids.snowPlate;
        } else if (v == ids.snowPlate) {
            // A plate goes straight to air here, without the melting-snow stage that MeltMapping
            // puts between.
            to = EDIT_AIR;
        }
        // A type the palette lacks has id 0, the same as plain air, so a zero cell must never be
        // changed.
        if (to != v && v != 0) {
            cells[i] = to;
            writes.Add(static_cast<int>(i), to);
        }
    }
    return writes;
}

void MeltSnowOnTopJob::MeltSnowOnTop(Chunk* chunk, float meltingRate, int seed)
{
    if (!chunk || chunk->HaveBeenDestroyed() || !chunk->HasMaps()) {
        return;
    }
    const double start = Clock::RealTime();
    const std::vector<uint16_t> top(chunk->TopMap().begin(), chunk->TopMap().end());
    std::vector<CellWord> cells(chunk->Cells().begin(), chunk->Cells().end());
    const CellWrites writes = OnWorker([&] { return Run(cells, top, meltingRate, seed); });
    ApplyWeatherWrites(*chunk, writes);
    Log::Info("Melting on top took: {} ms", (Clock::RealTime() - start) * MILLIS_PER_SECOND);
}

} // namespace palomir
