/*
 * Runs the block lighting on small hand-built worlds and compares single cells with levels worked
 * out by hand. TestWorld stands in for the game world: it owns the cells, light maps and light
 * table, hands out access to them through Find, and counts rebuild requests. A test fills in
 * cells, lights the chunks with LightAll or EmmitLightWhenInit, may then change blocks through
 * Edit, and reads levels back with Light. The last test checks many edits at once by lighting a
 * copy of the final cells from nothing and expecting the same maps.
 */
#include "voxel/light/BlockLighting.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

#include "voxel/cell/CellIndex.h"
#include "voxel/light/LightWorld.h"

namespace palomir {
namespace {

// World height in cells, so each chunk holds 256 * 32 = 8192 cells and as many light values.
constexpr int H = 32;
constexpr CellWord STONE = 1;
constexpr CellWord LAMP = 2;
constexpr CellWord DIM_LAMP = 3;
constexpr CellWord GLASS = 4;
constexpr CellWord LEAVES = 5;

// A few loaded chunks of open air, with a light table of our own.
class TestWorld : public LightWorld {
public:
    struct Chunk {
        std::vector<CellWord> cells = std::vector<CellWord>(256 * H, 0);
        ChunkLight light{256 * H};
        bool appeared = true;
    };

    struct Placed {
        glm::ivec3 cell;
        CellWord word;
    };

    // The table is indexed by block id. A positive entry is a source's own level, 0 lets light
    // pass at the usual cost of one, and a negative entry is taken off on top of that one. Ids not
    // set here, air among them, stay 0.
    TestWorld() : levels(2048, 0)
    {
        // Far more than the highest level of 15, so no light is left after a step into stone.
        levels[STONE] = -999;
        levels[LAMP] = 15;
        levels[DIM_LAMP] = 5;
        levels[GLASS] = 0;
        levels[LEAVES] = -1;
    }
    /// These chunks loaded, all air but for the cells given, and nothing lit yet.
    TestWorld(std::initializer_list<ChunkCoord> loaded, std::initializer_list<Placed> cells = {})
        : TestWorld()
    {
        for (const ChunkCoord c : loaded) {
            Add(c.x, c.z);
        }
        // Cells come after the chunks because Set looks its chunk up with at(), which throws if
        // the chunk was not added.
        for (const Placed& p : cells) {
            Set(p.cell, p.word);
        }
    }

    int Height() const override { return H; }
    std::span<const int> LightLevels() const override { return levels; }
    // An unloaded chunk yields an empty access. A loaded one yields access to the stored light, so
    // what the lighting writes there is what Light reads afterwards.
    ChunkAccess Find(ChunkCoord c) override
    {
        auto it = chunks.find({c.x, c.z});
        if (it == chunks.end()) {
            return {};
        }
        return {it->second.cells, &it->second.light, it->second.appeared};
    }
    void RequestRebuild(ChunkCoord c) override { ++rebuilds[{c.x, c.z}]; }

    // Creates the chunk on the first call and returns the existing one after that, so tests also
    // use it to reach a chunk already loaded.
    Chunk& Add(int x, int z) { return chunks[{x, z}]; }
    // Only for cells with x and z of 0 or more: the division rounds toward zero, so x = -1 would
    // give chunk 0 and not chunk -1.
    Chunk& Get(glm::ivec3 cell) { return chunks.at({cell.x / 16, cell.z / 16}); }
    void Set(glm::ivec3 cell, CellWord w) { Get(cell).cells[CellIndex::GlobalTo1DIndex(cell)] = w; }
    int Light(glm::ivec3 cell)
    {
        return Get(cell).light.lightMap[CellIndex::GlobalTo1DIndex(cell)];
    }
    /// Writes a cell and relights, as an edit does.
    void Edit(glm::ivec3 cell, CellWord w)
    {
        // The new word must be in place before the relighting, which is told only the position.
        Set(cell, w);
        BlockLighting::RecalculateLighting(*this, cell);
    }
    void LightAll()
    {
        // Goes in key order, by x and then z, so a chunk is often lit while its later neighbours
        // are still dark.
        for (auto& [key, chunk] : chunks) {
            BlockLighting::EmmitLightWhenInit(*this, {key.first, key.second});
        }
    }

    std::vector<int> levels;
    // A std::map keeps its elements in place, so a reference from Add stays valid when more chunks
    // are added.
    std::map<std::pair<int, int>, Chunk> chunks;
    std::map<std::pair<int, int>, int> rebuilds;
};

TEST(BlockLighting, ASourceLosesOneLevelAStepInOpenAir)
{
    TestWorld world({{0, 0}}, {{{8, 10, 8}, LAMP}});
    world.LightAll();
    EXPECT_EQ(world.Light({8, 10, 8}), 15);
    for (const glm::ivec3 n : {glm::ivec3(9, 10, 8), glm::ivec3(7, 10, 8), glm::ivec3(8, 11, 8),
                               glm::ivec3(8, 9, 8), glm::ivec3(8, 10, 9), glm::ivec3(8, 10, 7)}) {
        EXPECT_EQ(world.Light(n), 14);
    }
    EXPECT_EQ(world.Light({8, 24, 8}), 1);  // 14 steps up
    EXPECT_EQ(world.Light({8, 25, 8}), 0);  // 15 steps
    EXPECT_EQ(world.Light({4, 14, 11}), 4); // 11 steps
}

TEST(BlockLighting, AbsorbingBlocksTakeMoreAStep)
{
    TestWorld world({{0, 0}}, {{{8, 10, 8}, LAMP}, {{9, 10, 8}, LEAVES}, {{8, 10, 9}, STONE}});
    world.LightAll();
    // The leaves cost 1 for the step and 1 for their entry of -1: 15 - 2 = 13.
    EXPECT_EQ(world.Light({9, 10, 8}), 13);
    EXPECT_EQ(world.Light({8, 10, 9}), 0);
}

TEST(BlockLighting, LightCrossesASideFromLevelThree)
{
    struct Case {
        int lampX;
        int expectedOver;
    };
    // The dim lamp shines 5: from x = 13 the side cell holds 3, from x = 12 it holds 2.
    for (const Case c : {Case{13, 2}, Case{12, 0}}) {
        TestWorld world({{0, 0}, {1, 0}}, {{{c.lampX, 10, 8}, DIM_LAMP}});
        // From x = 13 the levels run 5, 4, 3 up to x = 15 and the next chunk gets 2. From x = 12
        // the side cell holds 2, and the 1 that plain spreading would give is not passed on.
        world.LightAll();
        EXPECT_EQ(world.Light({16, 10, 8}), c.expectedOver) << c.lampX;
    }
}

TEST(BlockLighting, ArrivingLightSkipsOnlyThePairsThatRaiseNothing)
{
    TestWorld world;
    auto& chunk = world.Add(0, 0);
    world.Set({0, 3, 0}, LAMP);
    chunk.light.lightMap[CellIndex::ConvertTo1DIndex(1, 3, 0)] = 9;
    const BlockLighting::Arrival arrivals[] = {
        {CellIndex::ConvertTo1DIndex(0, 3, 0), 10}, // a source keeps its own level
        {CellIndex::ConvertTo1DIndex(1, 3, 0), 6},  // already brighter
        {CellIndex::ConvertTo1DIndex(2, 3, 0), 7},
    };
    // Receives the cells whose level was raised, from which the light has to spread further. Only
    // the third arrival belongs here.
    std::vector<int> seeds;
    BlockLighting::Validate(chunk.cells, world.levels, arrivals, chunk.light.lightMap, seeds);
    EXPECT_EQ(chunk.light.lightMap[CellIndex::ConvertTo1DIndex(2, 3, 0)], 7);
    EXPECT_EQ(seeds, std::vector<int>{CellIndex::ConvertTo1DIndex(2, 3, 0)});
}

TEST(BlockLighting, ASourceAtTheOppositeSideDoesNotBlockACrossing)
{
    TestWorld world({{0, 0}, {0, 1}}, {{{8, 10, 13}, LAMP}});
    // The cell one index past (8, 10, 15) is (9, 10, 0), at the chunk's other side.
    world.Set({9, 10, 0}, DIM_LAMP);
    world.LightAll();
    // Three steps from the lamp at z = 13, so 15 - 3 = 12.
    EXPECT_EQ(world.Light({8, 10, 16}), 12);
}

TEST(BlockLighting, SidesLitInEitherOrderMeetWithoutASeam)
{
    // Builds the same world each time and changes only which chunk is lit first. The lamps stand
    // on both sides of the border, with a stone near it, so light has to cross both ways.
    const auto build = [](bool reversed) {
        TestWorld world({{0, 0}, {1, 0}},
                        {{{14, 10, 8}, LAMP}, {{17, 12, 5}, LAMP}, {{15, 11, 7}, STONE}});
        const ChunkCoord order[2] = {reversed ? ChunkCoord(1, 0) : ChunkCoord(0, 0),
                                     reversed ? ChunkCoord(0, 0) : ChunkCoord(1, 0)};
        for (ChunkCoord c : order) {
            BlockLighting::EmmitLightWhenInit(world, c);
        }
        return std::vector<std::vector<uint8_t>>{world.Add(0, 0).light.lightMap,
                                                 world.Add(1, 0).light.lightMap};
    };
    const auto forward = build(false);
    const auto backward = build(true);
    EXPECT_EQ(forward, backward);
}

TEST(BlockLighting, LightWaitsForAnUnlitSideChunk)
{
    TestWorld world({{0, 0}, {1, 0}}, {{{14, 10, 8}, LAMP}});
    BlockLighting::EmmitLightWhenInit(world, {0, 0});
    // Chunk (1, 0) is loaded but not lit yet, so the 14 at x = 15 must not show there until that
    // chunk has its own turn.
    EXPECT_EQ(world.Light({16, 10, 8}), 0);
    BlockLighting::EmmitLightWhenInit(world, {1, 0});
    EXPECT_EQ(world.Light({16, 10, 8}), 13);
    EXPECT_EQ(world.Light({17, 10, 8}), 12);
}

TEST(BlockLighting, LightWaitingForAnUnlitSideOutlastsLaterEdits)
{
    struct Edit {
        glm::ivec3 cell;
        CellWord word;
    };
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        glm::ivec3 probe; // in the side chunk (0, 1), lit last
        int expected;
    };
    const Case cases[] = {
        // The first lamp's light reaches the side at 14; a second lamp far from it must not
        // throw that light away.
        {"another lamp placed", {{{4, 10, 14}, LAMP}, {{12, 10, 2}, LAMP}}, {4, 10, 16}, 13},
        // The stone clears the light behind it, which the lamp then refills around the stone:
        // 10 at the side cell, so 9 beyond it.
        {"a refill after a darkening", {{{8, 10, 12}, LAMP}, {{8, 10, 13}, STONE}}, {8, 10, 16}, 9},
    };
    for (const Case& c : cases) {
        TestWorld world({{0, 0}});
        // The chunk is lit while still empty, so all its light comes from the edits below.
        world.LightAll();
        for (const Edit& e : c.edits) {
            world.Edit(e.cell, e.word);
        }
        // The side chunk is added only after the edits, so light that reached z = 15 earlier has
        // to be kept until now.
        world.Add(0, 1);
        BlockLighting::EmmitLightWhenInit(world, {0, 1});
        EXPECT_EQ(world.Light(c.probe), c.expected) << c.what;
    }
}

TEST(BlockLighting, GlassKeepsLightAndStoneDarkensThenRefills)
{
    TestWorld world({{0, 0}}, {{{8, 10, 8}, LAMP}});
    world.LightAll();
    world.Edit({10, 10, 8}, GLASS);
    // Glass has entry 0 and costs no more than air: two steps from the lamp, 15 - 2 = 13.
    EXPECT_EQ(world.Light({10, 10, 8}), 13);

    world.Edit({9, 10, 8}, STONE);
    EXPECT_EQ(world.Light({9, 10, 8}), 0);
    // Around the stone the light comes back the long way.
    EXPECT_EQ(world.Light({10, 10, 8}), 11);
    EXPECT_EQ(world.Light({8, 10, 9}), 14);
}

TEST(BlockLighting, OpeningACellLetsTheLightIn)
{
    TestWorld world({{0, 0}}, {{{8, 10, 8}, LAMP}, {{9, 10, 8}, STONE}});
    world.LightAll();
    ASSERT_EQ(world.Light({9, 10, 8}), 0);
    // A broken block leaves this word instead of plain 0, and light must pass through it as
    // through air.
    world.Edit({9, 10, 8}, Cell::CHANGED_ZERO);
    EXPECT_EQ(world.Light({9, 10, 8}), 14);
    EXPECT_EQ(world.Light({10, 10, 8}), 13);
}

TEST(BlockLighting, ALampsLightGoesWithItAcrossASide)
{
    TestWorld world({{0, 0}, {1, 0}}, {{{14, 10, 8}, LAMP}, {{2, 10, 2}, DIM_LAMP}});
    world.LightAll();
    ASSERT_EQ(world.Light({18, 10, 8}), 11);
    // Drops the requests made by the first lighting, so the counts below come from the edit alone.
    world.rebuilds.clear();

    world.Edit({14, 10, 8}, Cell::CHANGED_ZERO);
    for (int x = 0; x < 32; ++x) {
        // The dim lamp cannot disturb this row: its level of 5 is used up after five steps and the
        // row is six away in z.
        EXPECT_EQ(world.Light({x, 10, 8}), 0) << x;
    }
    EXPECT_EQ(world.Light({2, 10, 2}), 5);
    EXPECT_EQ(world.Light({3, 10, 2}), 4);
    // The inner parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_GT((world.rebuilds[{0, 0}]), 0);
    EXPECT_GT((world.rebuilds[{1, 0}]), 0);

    // A side chunk lit only now finds no stale light waiting for it.
    world.Add(0, 1);
    BlockLighting::EmmitLightWhenInit(world, {0, 1});
    // Eight steps from the removed lamp, so light left waiting at the side would show here as 7.
    EXPECT_EQ(world.Light({14, 10, 16}), 0);
}

TEST(BlockLighting, PlacingASourceFloodsAcrossLoadedSides)
{
    TestWorld world({{0, 0}, {-1, 0}});
    world.LightAll();
    world.Edit({1, 10, 8}, LAMP);
    EXPECT_EQ(world.Light({1, 10, 8}), 15);
    EXPECT_EQ(world.Light({0, 10, 8}), 14);
    // Cells of negative x lie in no chunk: nothing is written there, nothing breaks.
    world.Edit({0, 10, 8}, STONE);
    EXPECT_EQ(world.Light({1, 10, 9}), 14);
}

TEST(BlockLighting, RemovingOneOfTwoLampsLeavesTheOthersLightWhole)
{
    TestWorld world({{0, 0}}, {{{5, 10, 8}, LAMP}, {{7, 10, 8}, LAMP}});
    world.LightAll();
    world.Edit({5, 10, 8}, Cell::CHANGED_ZERO);
    // The lamp at x = 7 now lights the row alone: 14 at one step, 13 at two and 11 at four, where
    // the removed lamp had given 15 and 13 at the last two cells.
    EXPECT_EQ(world.Light({6, 10, 8}), 14);
    EXPECT_EQ(world.Light({5, 10, 8}), 13);
    EXPECT_EQ(world.Light({3, 10, 8}), 11);
}

// Edits across four chunks: lamps come and go, walls and leaves are placed and broken.
void EditAtRandomThenCompareWithAFreshLighting(uint32_t seed)
{
    TestWorld world;
    for (const auto& [x, z] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        world.Add(x, z);
    }
    world.LightAll();
    uint32_t state = seed;
    // The low eight bits are shifted out because the low bits of such a generator repeat after
    // very few steps. n must not be 0, as it is the divisor.
    const auto next = [&](int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    };
    const CellWord kinds[] = {LAMP,
                              DIM_LAMP,
                              STONE,
                              STONE,
                              LEAVES,
                              GLASS,
                              Cell::CHANGED_ZERO,
                              Cell::CHANGED_ZERO,
                              Cell::CHANGED_ZERO};
    std::vector<glm::ivec3> lamps;
    for (int step = 0; step < 300; ++step) {
        // x and z run from 8 to 23 and y from 6 to 13, a box around the corner where the four
        // chunks meet, so edits keep affecting light across the borders.
        glm::ivec3 cell(8 + next(16), 6 + next(8), 8 + next(16));
        CellWord kind = kinds[next(9)];
        // Asking for a non-empty list first also keeps next from being called with 0. An entry may
        // be out of date, as a later edit can have replaced the lamp; the cell is then emptied all
        // the same.
        if (!lamps.empty() && next(3) == 0) {
            // Take a lamp away again.
            const size_t k = static_cast<size_t>(next(static_cast<int>(lamps.size())));
            cell = lamps[k];
            lamps.erase(lamps.begin() + static_cast<long>(k));
            kind = Cell::CHANGED_ZERO;
        } else if (kind == LAMP || kind == DIM_LAMP) {
            lamps.push_back(cell);
        }
        world.Edit(cell, kind);
    }

    TestWorld fresh;
    for (const auto& [key, chunk] : world.chunks) {
        // Copies the cells only. The light stays at zero and is worked out anew by LightAll.
        fresh.Add(key.first, key.second).cells = chunk.cells;
    }
    fresh.LightAll();
    for (const auto& [key, chunk] : world.chunks) {
        const auto& expected = fresh.chunks.at(key).light.lightMap;
        // Counts the differences so that a broken chunk gives one message and not thousands.
        int differing = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            differing += chunk.light.lightMap[i] != expected[i] ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << "seed " << seed << ", chunk " << key.first << "," << key.second;
    }
}

TEST(BlockLighting, AfterRandomEditsTheLightEqualsAFreshLighting)
{
    for (const uint32_t seed : {12345u, 777u, 2024u}) {
        EditAtRandomThenCompareWithAFreshLighting(seed);
    }
}

} // namespace
} // namespace palomir
