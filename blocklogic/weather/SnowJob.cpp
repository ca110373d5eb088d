/*
 * Lays snow as ordinary block cells and holds the id tables that the melt jobs share.
 * BakeNonSnowableBlocks fills the tables from the palette and has to run before any snowfall or
 * melt, as Run and MeltMapping only read them. ChunkSnow copies a chunk's cells and top map, lets
 * Run change the copy and list its writes, and passes the list to ApplyWeatherWrites, which
 * changes the chunk.
 */
#include "blocklogic/weather/SnowJob.h"

#include "blocklogic/weather/MeltSnowJob.h"
#include "platform/Random.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"

#include <bit>
#include <cstdlib>

namespace palomir {

namespace {

constexpr int COLUMN_STRIDE = 256;
// The lower 11 bits of a cell word hold the block id, which gives 2048 ids, one for each bit of
// `nonSnowable`.
constexpr uint16_t ID_MASK = 0x7FF;
constexpr float THICKER_CHANCE = 0.3f;
constexpr float MELTING_LAYER_CHANCE = 0.5f;
constexpr int SEED_DRAW_LIMIT = 99'999;
constexpr uint16_t EDIT_AIR = 0x8000;

struct SnowTables {
    std::bitset<2048> nonSnowable;
    SnowIds ids;
    std::unordered_map<uint16_t, uint16_t> melt;
};

SnowTables& Tables()
{
    static SnowTables tables;
    return tables;
}

uint16_t IdOf(const BlockType* type)
{
    return type ? static_cast<uint16_t>(type->blockId) : 0;
}

// Both 0 and 0x8000 count as air: the flagged value is what a melt writes where a layer vanishes.
bool IsAir(uint16_t value)
{
    return (value & ~EDIT_AIR) == 0;
}

} // namespace

uint32_t SnowRandom::Advanced(uint32_t x)
{
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

float SnowRandom::ToFloat(uint32_t u)
{
    // The float in [1, 2) whose mantissa is the state's upper 23 bits, less 1.
    const uint32_t bits = 0x3F800000u | (u >> 9);
    // A state of 0x80000000 gives the bits of 1.5, so 0.5 comes out; the result never reaches 1.
    return std::bit_cast<float>(bits) - 1.0f;
}

float SnowRandom::Next()
{
    // The value comes from the state before the step; the constructor's first Advance keeps the
    // raw seed from being drawn.
    const uint32_t u = state;
    Advance();
    return ToFloat(u);
}

void SnowJob::BakeNonSnowableBlocks(const BlockPallete& palette)
{
    SnowTables& t = Tables();
    t.nonSnowable.reset();
    for (int id = 0; id < palette.Count() && id < BlockPallete::MAX_IDS; ++id) {
        if (const BlockType* type = palette.GetUnsafeBlock(id)) {
            if (type->isNonCube || type->canBeWalkThrough) {
                t.nonSnowable.set(static_cast<size_t>(id));
            }
        }
    }
    t.ids = SnowIds{IdOf(palette.snowPlate), IdOf(palette.meltingSnow), IdOf(palette.stackedSnow),
                    IdOf(palette.snowBlock), IdOf(palette.iceBlock),    IdOf(palette.water)};
    t.melt = {
        {t.ids.snowBlock, t.ids.stackedSnow}, {t.ids.stackedSnow, t.ids.snowPlate},
        {t.ids.snowPlate, t.ids.meltingSnow}, {t.ids.meltingSnow, EDIT_AIR},
        {t.ids.iceBlock, t.ids.water},
    };
    // A palette without some of the types must not turn air into anything.
    t.melt.erase(0);
}

const std::bitset<2048>& SnowJob::NonSnowableBlocks()
{
    return Tables().nonSnowable;
}

const SnowIds& SnowJob::Ids()
{
    return Tables().ids;
}

const std::unordered_map<uint16_t, uint16_t>& MeltSnowJob::MeltMapping()
{
    return Tables().melt;
}

CellWrites SnowJob::Run(std::span<CellWord> cells, std::span<const uint16_t> topMap, float snowRate,
                        uint32_t seed)
{
    const SnowIds& ids = Ids();
    const auto& nonSnowable = NonSnowableBlocks();
    CellWrites writes;
    SnowRandom random(seed);
    auto write = [&](int index, uint16_t value) {
        cells[static_cast<size_t>(index)] = value;
        writes.Add(index, value);
    };
    for (uint16_t top : topMap) {
        // A draw is below 1, so a rate of 1 touches every column and a rate of 0 none.
        if (random.Next() >= snowRate) {
            continue;
        }
        const int i = top;
        if (i < 0 || static_cast<size_t>(i) >= cells.size()) {
            continue;
        }
        const uint16_t v = cells[static_cast<size_t>(i)];
        if (v == ids.meltingSnow) {
            write(i, ids.snowPlate);
            continue;
        }
        if (v == ids.snowPlate) {
            if (random.Next() < THICKER_CHANCE) {
                write(i, ids.stackedSnow);
            }
            continue;
        }
        // These stages end here, so repeated snowfall never piles a second cell on stacked snow,
        // ice or a snow block.
        if (v == ids.stackedSnow || v == ids.iceBlock || v == ids.snowBlock) {
            continue;
        }
        if (v == ids.water) {
            write(i, ids.iceBlock);
            continue;
        }
        const uint16_t id = v & ID_MASK;
        if (id > BlockPallete::MAX_BLOCK_ID || nonSnowable.test(id)) {
            continue;
        }
        const size_t above = static_cast<size_t>(i) + COLUMN_STRIDE;
        // A top cell in the chunk's highest layer has no cell above it to take the snow.
        if (above >= cells.size()) {
            continue;
        }
        // Drawn before the air test, so a blocked cell uses up as many numbers as a free one and
        // later columns keep their draws.
        const float x = random.Next();
        // Only into air: the top map can lag behind a block placed a moment ago.
        if (!IsAir(cells[above])) {
            continue;
        }
        write(static_cast<int>(above), x < MELTING_LAYER_CHANCE ? ids.meltingSnow : ids.snowPlate);
    }
    return writes;
}

void SnowJob::ChunkSnow(Chunk* chunk, float snowRate)
{
    if (!chunk || chunk->HaveBeenDestroyed() || snowRate == 0.0f || !chunk->HasMaps()) {
        return;
    }
    const int r = Random::Global().Range(0, SEED_DRAW_LIMIT);
    // Chunk coordinates can make the sum negative; 5 - 20 = -15, for example, becomes a seed of
    // 15.
    const auto seed = static_cast<uint32_t>(std::abs(r + chunk->Coord().x + chunk->Coord().z));
    const std::vector<uint16_t> top(chunk->TopMap().begin(), chunk->TopMap().end());
    std::vector<CellWord> cells(chunk->Cells().begin(), chunk->Cells().end());
    const CellWrites writes = Run(cells, top, snowRate, seed);
    ApplyWeatherWrites(*chunk, writes);
}

} // namespace palomir
