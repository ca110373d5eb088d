/*
 * Covers the minimap from single pixels up to pointer input. The first tests feed hand-made
 * columns to the static ChunkSnapshot functions, which scan blocks, paint a tile and shade its
 * edges, and check the teleport price table. The screen tests build the real map on a canvas, call
 * Show, and step frames, because tiles are drawn over several frames. Positions are checked in two
 * units, screen pixels for input and canvas units for anchored positions, with the canvas scale
 * factor between them.
 */
#include "ui/minimap/MiniMapController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "actors/player/Player.h"
#include "online/player/CurrencyData.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/support/EngineFixture.h"
#include "ui/minimap/ChunkSnapshot.h"
#include "ui/minimap/MiniMapView.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

constexpr int SAND = 1;
constexpr int WATER = 2;
constexpr int HEIGHT = 8;
const glm::u8vec4 SAND_COLOUR{200, 180, 100, 255};

// A palette with one block of each material the scan must tell apart. Air keeps the default id of
// BlockType.
BlockPallete TinyPalette()
{
    BlockPallete palette;
    BlockType air;
    air.materialType = MaterialType::Cutout;
    palette.Put(air);
    BlockType sand;
    sand.blockId = SAND;
    sand.materialType = MaterialType::Solid;
    palette.Put(sand);
    BlockType water;
    water.blockId = WATER;
    water.materialType = MaterialType::Liquid;
    palette.Put(water);
    return palette;
}

// Stands in for real block pictures with one flat colour per id, so that a painted pixel tells
// which block it came from. Water has alpha 100, which sets how strongly it tints what lies below.
ChunkSnapshot::Miniature Miniature(int id)
{
    ChunkSnapshot::Miniature m;
    const glm::u8vec4 colour = id == WATER  ? glm::u8vec4(0, 0, 255, 100)
                               : id == SAND ? SAND_COLOUR
                                            : glm::u8vec4(10, 10, 10, 255);
    for (auto& column : m) {
        column.fill(colour);
    }
    return m;
}

glm::ivec3 Pixel(const Image& image, int x, int y)
{
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
}

TEST(MiniMapTiles, AColumnShowsItsHighestSolidBlockUnderItsLiquid)
{
    const BlockPallete palette = TinyPalette();
    // One layer holds 16 x 16 = 256 cells and layers follow each other upward. Cell (1, 7, 0) is
    // at 0 + 16 + 1792 = 1808.
    std::vector<uint16_t> cells(256 * HEIGHT, 0);
    auto at = [&](int x, int y, int z) -> uint16_t& { return cells[z + 16 * x + 256 * y]; };
    at(0, 2, 0) = SAND;
    at(0, 3, 0) = WATER;
    at(0, 4, 0) = WATER;
    at(1, HEIGHT - 1, 0) = SAND; // the top layer is never looked at
    ChunkSnapshot::Columns columns;
    ChunkSnapshot::ScanColumns(cells, HEIGHT, palette, columns);
    EXPECT_EQ(columns.topBlocks[0], SAND);
    // The height is that of the sand at y 2. The water at 3 and 4 is recorded as an overlay and
    // doesn't raise it.
    EXPECT_EQ(columns.heightMap[0], 2);
    EXPECT_EQ(columns.overlayBlocks[0], WATER);
    const int second = ChunkSnapshot::ColumnIndex(1, 0);
    // This column's one block lies in the skipped top layer, so the column counts as empty.
    EXPECT_EQ(columns.topBlocks[second], 0);
    EXPECT_EQ(columns.heightMap[second], 0);

    // Red goes from 200 toward 0 by 100/255, which gives 121.6 and is stored as 121; blue goes
    // from 100 toward 255 and gives 160.
    const Image picture = ChunkSnapshot::PaintTop(columns, Miniature);
    // Sand moved toward blue by 100/255.
    EXPECT_EQ(Pixel(picture, 1, 1), glm::ivec3(121, 109, 160));
    // A column covers 4 x 4 pixels, so x 5 belongs to the second column.
    EXPECT_EQ(Pixel(picture, 5, 1), glm::ivec3(10, 10, 10)) << "block 0's miniature";
}

TEST(MiniMapTiles, EdgesNextToHigherColumnsGetADarkAndALightLine)
{
    ChunkSnapshot::Columns columns;
    columns.heightMap[ChunkSnapshot::ColumnIndex(1, 0)] = 5; // +x of column (0, 0)
    // An all-white tile makes each darker value below the work of Shade. It is copied before each
    // use because Shade paints in place.
    Image flat(ChunkSnapshot::PIXELS, ChunkSnapshot::PIXELS);
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            uint8_t* p = flat.At(x, y);
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    Image plain = flat;
    ChunkSnapshot::Shade(plain, columns.heightMap, {});
    EXPECT_EQ(Pixel(plain, 1, 1).x, 255);
    // Column (0, 0) covers pixels 0 to 3. Its higher neighbour is on the +x side, so pixel 3 at
    // the border is dark and pixel 2 beside it is light.
    EXPECT_EQ(Pixel(plain, 2, 1).x, 140) << "light";
    EXPECT_EQ(Pixel(plain, 3, 1).x, 80) << "dark";

    // A corner column lower than both its -x and -z neighbours, which lie in other tiles.
    Image corner = flat;
    // The lookup is asked for heights outside the tile. It knows two places, each 3 high, and
    // answers nullopt for the rest, which draws no line.
    ChunkSnapshot::Shade(corner, {}, [](int x, int z) -> std::optional<uint16_t> {
        return (x == -1 && z == 0) || (x == 0 && z == -1) ? std::optional<uint16_t>(3)
                                                          : std::nullopt;
    });
    EXPECT_EQ(Pixel(corner, 0, 0).x, 80);
    // This pixel is second from the -x border, which alone would make it light, and first from the
    // -z border, which makes it dark.
    EXPECT_EQ(Pixel(corner, 1, 0).x, 80) << "the -z rule comes last";
    EXPECT_EQ(Pixel(corner, 1, 1).x, 140);
    EXPECT_EQ(Pixel(corner, 2, 2).x, 255);
}

TEST(MiniMapTeleport, CostsWhatItShows)
{
    struct Case {
        float distance;
        int cost;
    };
    // The listed prices fit two per unit of distance, held between 100 and 300: distance 100 costs
    // 200, while 9000 stops at 300.
    const Case cases[] = {{0, 100}, {49.9f, 100}, {50, 100}, {100, 200}, {150, 300}, {9000, 300}};
    for (const Case& c : cases) {
        EXPECT_EQ(MiniMapController::TeleportCost(c.distance), c.cost) << c.distance;
    }
}

class MiniMapScreen : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The currency store is global, so it is reset before and after each test to keep balances
        // from leaking into others.
        CurrencyData::ResetForTests();
        // The balance covers the highest price in the table above, so a teleport that charges
        // nothing wasn't stopped by lack of coins.
        CurrencyData::UpdateCurrency(Currency::Coin, 1000, false);
        map = MiniMapView::Build(Canvas::CreateScreen("Popups"));
    }
    void TearDown() override
    {
        CurrencyData::ResetForTests();
        EngineFixture::TearDown();
    }
    Ref<MiniMapController> map;
};

TEST_F(MiniMapScreen, OpeningSlowsTheGameAndFillsTilesFromTheMiddle)
{
    map->Show();
    EXPECT_FLOAT_EQ(Clock::TimeScale(), MiniMapController::OPEN_TIME_SCALE);
    EXPECT_EQ(map->TileCount(), 64);
    StepFrames(1);
    EXPECT_EQ(map->WaitingForGeneration(), 63) << "one tile a frame";
    // After the first frame 63 tiles are left at one per frame, so 70 frames finish them with a
    // few to spare.
    StepFrames(70);
    EXPECT_EQ(map->WaitingForGeneration(), 0);
    EXPECT_GT(map->WaitingForShading(), 0) << "border tiles wait for neighbours never made";
    EXPECT_TRUE(map->GetChunkSnapshot(map->ViewingCenter())->IsShadowed());
    map->Hide();
    // Hide must undo both effects of Show, the slowed clock and the tiles.
    EXPECT_FLOAT_EQ(Clock::TimeScale(), 1.0f);
    EXPECT_EQ(map->TileCount(), 0);
}

TEST_F(MiniMapScreen, ATileIsDrawnAgainWhenItsChunkChangesUnderTheOpenMap)
{
    map->Show();
    StepFrames(70);
    ASSERT_EQ(map->WaitingForGeneration(), 0);
    const ChunkCoord middle = map->ViewingCenter();
    World::OnChunkMeshBuilt().Raise(middle);
    World::OnChunkMeshBuilt().Raise(middle); // twice before the next frame: drawn once
    World::OnChunkMeshBuilt().Raise(ChunkCoord(middle.x + 100, middle.z)); // off the map
    // Three events leave one tile waiting: the repeat is merged and the distant chunk has no tile.
    EXPECT_EQ(map->WaitingForGeneration(), 1);
    StepFrames(2);
    EXPECT_EQ(map->WaitingForGeneration(), 0);
    EXPECT_TRUE(map->GetChunkSnapshot(middle)->IsShadowed()) << "and shaded again";

    map->Hide();
    // Hide has removed the tiles, so a mesh event that arrives later finds nothing to queue.
    World::OnChunkMeshBuilt().Raise(middle);
    EXPECT_EQ(map->WaitingForGeneration(), 0) << "a closed map draws nothing";
}

TEST_F(MiniMapScreen, TheViewStaysFilledWithTilesWhereverItIsDragged)
{
    map->Show();
    StepFrames(1);
    const float w = map->tileWidth;
    const glm::vec2 half = map->selfRect->GetComponent<UiRect>()->Size() / 2.0f;
    // If the view were no wider than a tile, one tile could fill it and the corner checks would
    // prove little.
    ASSERT_GT(half.x, w) << "the view shows several tiles";
    const ChunkCoord anchor = map->ViewingCenter();
    glm::vec2 pan{0.0f};
    // Pans in tiles, each from the opening position: just short of a new centre, past it, far.
    const glm::vec2 pans[] = {{0, 0}, {0.99f, 0}, {-0.99f, 0.5f}, {1.5f, -1.5f}, {-3.7f, 2.2f}};
    for (const glm::vec2 tiles : pans) {
        // OnDrag takes a movement and not a position, so the pan reached so far is subtracted.
        // Going from 0.99 to -0.99 tiles is a drag of -1.98 tiles.
        map->OnDrag(tiles * w - pan, 0.0f);
        pan = tiles * w;
        StepFrames(1);
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(1, 1)}) {
            // A tile is centred on its place, w a chunk from its neighbours.
            const glm::vec2 q = corner * (half - 0.5f) - pan;
            // Adding half a tile moves the borders between tiles to whole multiples of w. Rounding
            // down matters left of the middle: at -0.6 w the quotient is -0.1, which must give
            // chunk -1, while a plain cast would give 0.
            const ChunkCoord under(anchor.x + static_cast<int>(std::floor((q.x + w / 2) / w)),
                                   anchor.z + static_cast<int>(std::floor((q.y + w / 2) / w)));
            EXPECT_NE(map->GetChunkSnapshot(under), nullptr)
                << "pan " << tiles.x << " " << tiles.y << ", corner " << corner.x << " "
                << corner.y;
        }
    }
}

TEST_F(MiniMapScreen, ADraggedMapFollowsThePointerFromItsPress)
{
    map->Show();
    StepFrames(1);
    const Box view = map->selfRect->GetComponent<UiRect>()->ScreenBox();
    const float scale = map->Owner().GetComponentInParent<Canvas>()->ScaleFactor();
    const glm::vec2 from = view.Centre();
    // The step is 40 canvas units, turned into screen pixels for the injected events. Four steps
    // make the 160 units expected below at whatever scale the canvas has.
    const glm::vec2 step{-40.0f * scale, 0.0f};
    Input::Inject(InputEvent::MouseMove(from));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, from));
    StepFrames(1);
    // Each move gets its own frame, so the drag arrives as several movements. If the distance
    // needed to recognise a drag were lost, the total would fall short of 160.
    for (int i = 1; i <= 4; ++i) {
        Input::Inject(InputEvent::MouseMove(from + step * static_cast<float>(i)));
        StepFrames(1);
    }
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, from + step * 4.0f));
    AdvanceSeconds(0.2);
    const glm::vec2 content = map->viewContainer->GetComponent<UiRect>()->AnchoredPosition();
    EXPECT_NEAR(content.x, -160.0f, 0.01f) << "the whole way from the press";
    EXPECT_NEAR(content.y, 0.0f, 0.01f);
}

TEST_F(MiniMapScreen, ATapChoosesTheChunkUnderItInTheFramedView)
{
    map->Show();
    StepFrames(1);
    const ChunkCoord anchor = map->ViewingCenter();
    const Box view = map->selfRect->GetComponent<UiRect>()->ScreenBox();
    const Canvas* canvas = map->Owner().GetComponentInParent<Canvas>();
    // OnClick takes a screen position, so the tile width is scaled to pixels before it is used as
    // an offset.
    const float tile = map->tileWidth * canvas->ScaleFactor();
    map->OnClick(view.Centre());
    ASSERT_TRUE(map->TeleportCoord());
    EXPECT_EQ(*map->TeleportCoord(), anchor) << "the middle is the player's chunk";
    // One tile right and one up chooses the chunk at +1 in both x and z, so up on the screen is
    // +z.
    map->OnClick(view.Centre() + glm::vec2(tile, tile));
    ASSERT_TRUE(map->TeleportCoord());
    EXPECT_EQ(*map->TeleportCoord(), ChunkCoord(anchor.x + 1, anchor.z + 1));
    map->OnClick({view.min.x - tile, view.Centre().y}); // on the frame beside the view
    ASSERT_TRUE(map->TeleportCoord()) << "the choice stands";
    EXPECT_EQ(*map->TeleportCoord(), ChunkCoord(anchor.x + 1, anchor.z + 1));
}

TEST_F(MiniMapScreen, ThePlayersMarkStaysInItsChunkHalfACellFromItsEdge)
{
    // Chunk (0, 0) spans cells 0 to 15: a player at 15.6 is near its far corner, though the
    // position rounds to cell 16 of the next chunk.
    Ref<SceneObject> player =
        SceneObject::Create("Player", {}, [](SceneObject& o) { o.AddComponent<Player>(); });
    player->GetTransform().SetPosition({15.6f, 60.0f, 15.6f});
    map->Show();
    // The expected mark is measured from the tile of chunk (0, 0), so the test stops if the map
    // opened elsewhere.
    ASSERT_EQ(map->ViewingCenter(), ChunkCoord(0, 0));
    // A chunk is 16 blocks wide, which makes this the width of one block on the map.
    const float block = map->tileWidth / 16.0f;
    const glm::vec2 mark = map->playerIcon->GetComponent<UiRect>()->AnchoredPosition();
    // The tile of chunk (0, 0) is centred on (0, 0), 8 blocks each way.
    EXPECT_FLOAT_EQ(mark.x, 8.0f * block);
    EXPECT_FLOAT_EQ(mark.y, 8.0f * block);
}

TEST_F(MiniMapScreen, ATeleportWithoutAChosenSpotDoesNothing)
{
    map->Show();
    // Nothing has been tapped yet. The call must neither charge coins nor close the map.
    map->Teleport();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 1000);
    EXPECT_TRUE(map->Owner().ActiveSelf());
    // The map opens on chunk (0, 0) here: two tiles down and left lie outside the world.
    StepFrames(1);
    const Box view = map->selfRect->GetComponent<UiRect>()->ScreenBox();
    const float tile = map->tileWidth * map->Owner().GetComponentInParent<Canvas>()->ScaleFactor();
    map->OnClick(view.Centre() - glm::vec2(2.0f * tile));
    EXPECT_TRUE(map->teleportPoint->ActiveSelf()) << "the tap was on the map";
    // The marker is visible although no destination is stored, so Teleport has to go by the stored
    // chunk and not by the marker.
    EXPECT_FALSE(map->TeleportCoord().has_value());
    map->Teleport();
    EXPECT_EQ(CurrencyData::GetCurrency(Currency::Coin), 1000);
}

} // namespace
} // namespace palomir
