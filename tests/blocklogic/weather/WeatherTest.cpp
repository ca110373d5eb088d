// Snow made of cells, melting, falling snow's density, and the choice of weather.
#include "blocklogic/weather/ChunkVisualObject.h"
#include "blocklogic/weather/ClearWeather.h"
#include "blocklogic/weather/MeltSnowJob.h"
#include "blocklogic/weather/RealClearWeatherNotSunny.h"
#include "blocklogic/weather/SnowJob.h"
#include "blocklogic/weather/WeatherSweeps.h"
#include "blocklogic/weather/WeatherSystemController.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "tests/support/EngineFixture.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/BlockType.h"

#include <gtest/gtest.h>

#include <vector>

namespace palomir {
namespace {

constexpr int LAYER = 256;
// The id bits are zero, so this is still air, but the word differs from the plain 0 of an empty
// cell.
constexpr uint16_t EDIT_AIR = 0x8000;

// Loads the palette once for the whole process. The snow bake is part of the initialiser, so no
// caller can get a palette that has not been through it.
const BlockPallete& GamePalette()
{
    static const BlockPallete palette = [] {
        BlockPallete p = BlockPalleteLoader::LoadFolder(
            BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
            BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR));
        SnowJob::BakeNonSnowableBlocks(p);
        return p;
    }();
    return palette;
}

uint16_t Id(const BlockType* type)
{
    return static_cast<uint16_t>(type->blockId);
}

/// Three layers of cells; column k's top cell is at layer `tops[k]`.
struct Columns {
    std::vector<CellWord> cells = std::vector<CellWord>(3 * LAYER, 0);
    // Flat indexes into `cells`, in the order of the Stand calls, with entries only for the
    // columns that were stood.
    std::vector<uint16_t> top;

    // Places a block and records it as its column's top. Stand(3, 2, ...) writes cell 3 + 256 * 2
    // = 515 and appends 515 to `top`.
    void Stand(int column, int layer, uint16_t value)
    {
        cells[Index(column, layer)] = value;
        top.push_back(static_cast<uint16_t>(column + LAYER * layer));
    }
    uint16_t At(int column, int layer) const { return cells[Index(column, layer)]; }
    static size_t Index(int column, int layer)
    {
        return static_cast<size_t>(column) +
               static_cast<size_t>(LAYER) * static_cast<size_t>(layer);
    }
};

TEST(SnowFall, SnowLiesOnCubesFreezesWaterAndLeavesTheRestAlone)
{
    const BlockPallete& palette = GamePalette();
    const SnowIds& ids = SnowJob::Ids();
    Columns c;
    c.Stand(0, 0, Id(palette.grass));
    c.Stand(1, 0, ids.water);
    c.Stand(2, 0, Id(palette.grassBlade)); // walk-through: never snowed on
    c.Stand(3, 2, Id(palette.stone));      // in the top layer: nothing above it
    c.Stand(4, 0, Id(palette.grass));
    // Written straight into `cells`, so `top` still names the grass at index 4 while cell 260
    // above it is already taken.
    c.cells[4 + LAYER] = Id(palette.stone); // a block placed since the top map was made
    c.Stand(5, 0, ids.stackedSnow);

    // Run changes the cells in place and returns what it wrote. Above column 3 the index would be
    // 3 + 256 * 3 = 771, past the 768 cells, so that column must be skipped.
    const CellWrites writes = SnowJob::Run(c.cells, c.top, 1.0f, 12345);

    EXPECT_TRUE(c.At(0, 1) == ids.meltingSnow || c.At(0, 1) == ids.snowPlate);
    EXPECT_EQ(c.At(1, 0), ids.iceBlock);
    EXPECT_EQ(c.At(2, 1), 0);
    EXPECT_EQ(c.At(4, 1), Id(palette.stone)) << "snow goes only into air";
    EXPECT_EQ(c.At(5, 0), ids.stackedSnow) << "stacked snow never grows";
    // The two writes are the new snow over column 0 and the frozen water of column 1.
    EXPECT_EQ(writes.modifiedIndexes.size(), 2u);

    // Again on the layer: melting snow becomes a plate; a zero rate touches nothing.
    Columns layer;
    // The snow itself is the top cell here, so it is replaced where it lies and `top` stays right
    // for the next call.
    layer.Stand(0, 1, ids.meltingSnow);
    SnowJob::Run(layer.cells, layer.top, 1.0f, 7);
    EXPECT_EQ(layer.At(0, 1), ids.snowPlate);
    EXPECT_TRUE(SnowJob::Run(layer.cells, layer.top, 0.0f, 7).Empty());
}

TEST(SnowFall, FourStagesMeltASnowBlockAndOneTurnsIceToWater)
{
    // The result is dropped: the call makes sure the palette is loaded and baked even when this
    // test runs alone.
    GamePalette();
    const SnowIds& ids = SnowJob::Ids();
    std::vector<CellWord> cells{ids.snowBlock, ids.iceBlock, 0, EDIT_AIR};
    for (int stage = 0; stage < 4; ++stage) {
        MeltSnowJob::Run(cells);
        // Ice needs only the first stage. The check after the loop shows that the water is then
        // left alone by the other three.
        if (stage == 0) {
            EXPECT_EQ(cells[1], ids.water);
        }
    }
    // Melted snow leaves the marked air, not 0, while the two air cells keep the word each started
    // with.
    EXPECT_EQ(cells[0], EDIT_AIR);
    EXPECT_EQ(cells[1], ids.water);
    EXPECT_EQ(cells[2], 0);
    EXPECT_EQ(cells[3], EDIT_AIR);
}

TEST(SnowFall, TheJobsGeneratorFromSeedZeroDrawsZero)
{
    // Seed zero yields nothing but zeros, so a caller that wants varied draws must pass another
    // seed.
    SnowRandom zero(0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(zero.Next(), 0.0f);
    }
    SnowRandom some(99);
    for (int i = 0; i < 100; ++i) {
        const float r = some.Next();
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
}

TEST(WeatherChoice, TheDelayRunsForwardsRoundTheDay)
{
    // The distance is measured from the first time forwards to the second, with a day as 1: 0.9 to
    // 0.15 is 0.1 up to midnight plus 0.15.
    EXPECT_FLOAT_EQ(WeatherSystemController::CircularDistance(0.9f, 0.15f), 0.25f);
    EXPECT_FLOAT_EQ(WeatherSystemController::CircularDistance(0.2f, 0.5f), 0.3f);
    // Radius 4 takes in the 49 whole-number offsets with x² + z² <= 16, and the centre comes
    // first.
    EXPECT_EQ(WeatherSweeps::Disc({0, 0}, 4).size(), 49u);
    EXPECT_EQ(WeatherSweeps::Disc({5, -3}, 4).front(), (ChunkCoord{5, -3}));
}

TEST(WeatherChoice, AWeatherChosenTwiceIsNotChosenAThirdTimeAndALoneOneEndsTheDraw)
{
    auto sunny = std::make_shared<ClearWeather>();
    auto snow = std::make_shared<RealClearWeatherNotSunny>();
    const std::vector<std::shared_ptr<Weather>> weathers{sunny, snow};
    // Each rate pairs an index into `weathers` with a weight: 0 is sunny, 1 is snow. The weights
    // are equal, so only the history can rule snow out.
    const std::vector<BiomeEviromentRule::WeatherRate> both{{0, 1.0f}, {1, 1.0f}};
    const std::deque<std::shared_ptr<Weather>> twiceSnow{snow, snow};
    // On a clock that stands still, too: each draw is seeded from it.
    Clock::SetManual(true, 1'700'000'000'000);
    // One draw could land on sunny by luck. Moving the clock between rounds gives the twenty draws
    // different seeds.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(WeatherSystemController::DrawFrom(both, weathers, twiceSnow), sunny);
        Clock::Advance(0.001);
    }
    Clock::SetManual(false);
    // Snow is barred by the history and sunny has no weight, so no candidate is left and the draw
    // must give up.
    const std::vector<BiomeEviromentRule::WeatherRate> onlySnow{{1, 1.0f}, {0, 0.0f}};
    EXPECT_EQ(WeatherSystemController::DrawFrom(onlySnow, weathers, twiceSnow), nullptr)
        << "keeps the current weather instead of drawing for ever";
}

} // namespace
} // namespace palomir

namespace palomir {
namespace {

// The particle share is a renderer setting common to all tests, so it is put back to full after
// each one.
class FallingWeather : public EngineFixture {
protected:
    void TearDown() override
    {
        Renderer::Settings().particleShare = 1.0f;
        EngineFixture::TearDown();
    }
};

TEST_F(FallingWeather, ALowerQualityThinsTheFallToItsShareOfTheArea)
{
    std::vector<float> radii;
    ChunkVisualObject* fall = nullptr;
    SceneObject::Create("Snowfall", {}, [&](SceneObject& o) {
        fall = &o.AddComponent<ChunkVisualObject>();
        fall->mesh.sqrRenderDistance = 20.0f;
        // The callback notes the radius it is asked to fill and returns no matrices, as only the
        // radius matters here.
        fall->SetData([&](float radius) {
            radii.push_back(radius);
            return std::vector<glm::mat4>{};
        });
    });
    for (const float share : {1.0f, 0.25f}) {
        Renderer::Settings().particleShare = share;
        fall->playerPosistion = {100.0f, 0.0f, 100.0f}; // far from the camera: rebuilt
        AdvanceSeconds(0.05);
    }
    // One rebuild for each share. The assertion stops the test before the indexing below if a
    // rebuild is missing.
    ASSERT_EQ(radii.size(), 2u);
    EXPECT_FLOAT_EQ(radii[0], 20.0f);
    // The radius shrinks with the square root of the share: 20 * sqrt(0.25) = 10.
    EXPECT_FLOAT_EQ(radii[1], 10.0f); // a quarter of the area
}

} // namespace
} // namespace palomir
