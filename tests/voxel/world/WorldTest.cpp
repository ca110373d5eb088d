/*
 * Checks an opened voxel world from the outside through GoogleTest: streaming, edits, lighting,
 * meshing, teleports, placement and what is kept between visits. Most tests open a world, let
 * BuildAll finish its chunks, change cells or move the viewpoint, step frames and then read cells,
 * light or mesh counts back. Chunks are 16 cells wide, so x = z = 4808 is the middle of chunk
 * (300, 300), around which nearly everything happens. Lookups, events, storage and preferences are
 * reached through static calls, so tests that replace such shared state put it back before they
 * end.
 */
#include "voxel/world/World.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "foundation/hub/WorldEventSystem.h"
#include "foundation/math/CommonMath.h"
#include "foundation/root/GlobalData.h"
#include "online/player/SharedInventory.h"
#include "online/services/ServiceManager.h"
#include "platform/Analytics.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/world/WorldState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ShippedContent.h"
#include "tests/voxel/world/OpenWorldFixture.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/widgets/FXBubbleItem.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/cell/CellWord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/mesh/ChunkMesh.h"
#include "voxel/mesh/ChunkMeshBuilder.h"
#include "voxel/mesh/ChunkMeshInput.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkBuilder.h"
#include "voxel/world/ChunkSubControl.h"

namespace palomir {
namespace {

TEST_F(OpenWorld, BuildsTheSquareAroundTheSpawnAndMeshesItsInside)
{
    BuildAll();
    // The loaded square is 2 * VIEW chunks on a side, so a VIEW of 5 would give 10 * 10 = 100
    // chunks.
    EXPECT_EQ(World::ActiveChunks().Count(), static_cast<size_t>(4 * VIEW * VIEW));
    const Chunk* middle = World::LookupChunk(300, 300);
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->IsLit());
    EXPECT_TRUE(middle->IsAppeared());
    EXPECT_NE(World::Instance()->GetBlockId({4808, 1, 4808}), 0); // the floor is never empty
}

// An edit in a chunk's outermost column changes which faces its neighbour shows, so both meshes
// must be built again. Chunk 299 ends at x = 4799 and chunk 300 starts at x = 4800, while z = 4805
// lies well inside chunk row 300, so only the x side matters here.
TEST_F(OpenWorld, AnEditReadsBackAndRebuildsBothChunksOnABorder)
{
    BuildAll();
    World& world = TheWorld();
    const glm::ivec3 cell{4800, 100, 4805}; // x = 4800 is the first column of chunk 300
    std::vector<ChunkCoord> rebuilt;
    // Subscribed after the first BuildAll, so the list holds only builds that the edit caused and
    // not those of the opening.
    World::OnChunkMeshBuilt().Subscribe(world, [&](ChunkCoord c) { rebuilt.push_back(c); });
    ASSERT_NE(world.PlaceBlockFree(cell, 2, 0), nullptr);
    EXPECT_EQ(world.GetBlockId(cell), 2);
    BuildAll();
    EXPECT_NE(std::find(rebuilt.begin(), rebuilt.end(), ChunkCoord(300, 300)), rebuilt.end());
    EXPECT_NE(std::find(rebuilt.begin(), rebuilt.end(), ChunkCoord(299, 300)), rebuilt.end());
    ASSERT_NE(world.PlaceBlockFree(cell, 0, 0), nullptr);
    EXPECT_EQ(world.GetBlockId(cell), 0);
    // Removing a block does not write a plain 0. The id part reads 0, but the top bit stays set,
    // which tells a removed cell from air the generator left there.
    EXPECT_EQ(world.GetBlockInfo(cell), 0x8000) << "removed cells are written as edited air";
}

TEST_F(OpenWorld, TheBottomLayerAndCellsOutsideTheHeightAreNeverEdited)
{
    BuildAll();
    World& world = TheWorld();
    // Valid heights run from 0 to ChunkHeight() - 1. The bottom layer is inside that range but
    // still refuses to be dug, and the next two calls try one cell above the top and a negative
    // height. A refusal shows as a null result.
    EXPECT_EQ(world.PlaceBlockFree({4808, 0, 4808}, 0, 0), nullptr);
    EXPECT_EQ(world.PlaceBlockFree({4808, VoxelData::ChunkHeight(), 4808}, 2, 0), nullptr);
    EXPECT_EQ(world.PlaceBlockFree({4808, -3, 4808}, 2, 0), nullptr);
}

TEST_F(OpenWorld, StreamsAroundAMovingViewpoint)
{
    BuildAll();
    std::vector<ChunkCoord> dropped;
    World::OnChunkRemove().Subscribe(TheWorld(), [&](const std::vector<ChunkCoord>& coords) {
        dropped.insert(dropped.end(), coords.begin(), coords.end());
    });
    // 4808 + 16 * 30 = 5288, which lies in chunk 330, half a chunk in. The jump must be longer
    // than the loaded square is wide, or some old chunks would stay loaded and the count of
    // dropped ones below would fall short.
    viewpoint->GetTransform().SetPosition({4808 + 16 * 30, 60, 4808});
    StepFrames(2);
    EXPECT_EQ(World::LookupChunk(300, 300), nullptr) << "far chunks are dropped";
    EXPECT_EQ(dropped.size(), static_cast<size_t>(4 * VIEW * VIEW));
    BuildAll();
    EXPECT_NE(World::LookupChunk(330, 300), nullptr);
    EXPECT_TRUE(World::LookupChunk(330, 300)->IsAppeared());
    // Back again: the same land.
    const int before = TheWorld().GetBlockId({4808 + 16 * 30, 20, 4808});
    // Going home drops chunk 330, so the last read comes from a chunk made anew and not from the
    // one that `before` was read from.
    viewpoint->GetTransform().SetPosition({4808, 60, 4808});
    StepFrames(2);
    BuildAll();
    viewpoint->GetTransform().SetPosition({4808 + 16 * 30, 60, 4808});
    StepFrames(2);
    BuildAll();
    EXPECT_EQ(TheWorld().GetBlockId({4808 + 16 * 30, 20, 4808}), before);
}

// Reads need no loaded chunk: inside the map an unloaded cell is answered by the generator, and
// outside it the id is 0. The block type tells the two kinds of 0 apart, since it is null for a
// cell that belongs to no column or lies below the map.
TEST_F(OpenWorld, QueriesAnswerAirOutsideTheMapAndTheGeneratorWhereNothingIsLoaded)
{
    BuildAll();
    const int h = VoxelData::ChunkHeight();
    const int bedrock = 1;
    struct Case {
        glm::ivec3 cell;
        int id;
        bool typed;
    };
    const Case cases[] = {
        {{4808, h, 4808}, 0, true},       // the cell above the top reads as air
        {{4808, -1, 4808}, 0, false},     // below the map
        {{-1, 1, 4808}, 0, false},        // a negative x lies in no chunk
        {{4808, 1, -1}, 0, false},        // nor a negative z
        {{9600, 1, 4808}, 0, false},      // past the last column
        {{4808, 0, 4808}, bedrock, true}, // loaded
        {{100, 0, 9599}, bedrock, true},  // not loaded: the generator's floor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(World::GetBlockId(c.cell), c.id)
            << c.cell.x << "," << c.cell.y << "," << c.cell.z;
        EXPECT_EQ(World::GetBlockType(c.cell) != nullptr, c.typed) << c.cell.x << "," << c.cell.y;
    }
    // Cell (100, 0, 9599) lies in chunk (6, 599), the last row of the map and far from the loaded
    // square, so this answer too must come without a chunk.
    EXPECT_TRUE(World::CheckForVoxel(glm::ivec3(100, 0, 9599)));
    // Unlike GetBlockId, this query says no when the chunk is not loaded, so a false result does
    // not prove that a block is there.
    EXPECT_FALSE(World::IsEmptyHere({100, 5, 9599})) << "no chunk of the table holds it";
    EXPECT_TRUE(World::IsEmptyHere({4808, h - 1, 4808}));
    // What the generator puts at y = 1 is not fixed by the test, so the two answers are compared
    // with each other: the floor can be stepped on exactly when the cell above it is open.
    EXPECT_TRUE(World::CanBeStepOn({4808.5f, 0.5f, 4808.5f}) ==
                (World::GetBlockId({4808, 1, 4808}) == 0))
        << "the floor holds a body where two open cells are above it";
}

// Integer division in C++ rounds towards zero, so -5 / 16 and -15 / 16 both give 0. Without a look
// at the sign, cells up to 15 below zero would land in chunk (0, 0), which is why the cases use
// such small negative numbers.
TEST_F(OpenWorld, CellsOfNegativeXOrZAreNotSentToChunkZero)
{
    BuildAll();
    auto origin = std::make_shared<Chunk>(ChunkCoord(0, 0), TheWorld(), *World::BiomeRule());
    // Chunk (0, 0) is far from the viewpoint and is not loaded by streaming. It is put in the
    // table by hand, since with nothing there a wrong lookup would also return null and the checks
    // would pass for the wrong reason.
    World::ActiveChunks().Put(origin->Hash(), origin);
    EXPECT_EQ(World::LookupChunkByBlock(5, 3), origin.get());
    EXPECT_EQ(World::GetChunkFromVector3(glm::ivec3(5, 10, 15)), origin.get());
    EXPECT_EQ(World::LookupChunkByBlock(-5, 3), nullptr);
    EXPECT_EQ(World::LookupChunkByBlock(3, -15), nullptr);
    EXPECT_EQ(World::GetBlockChunk({-1, 10, 4}), nullptr);
    // Leaves the table before it is destroyed, so that no lookup can return a destroyed chunk.
    World::ActiveChunks().Remove(origin->Hash());
    origin->DestroyChunk();
}

/// Worlds opened one by one, each with its own setup.
class WorldOpening : public EngineFixture {
protected:
    // The saved position is deleted after the frame in which the world goes, so the next test
    // starts without one. Tests that end their world themselves clear worldObject first or leave
    // it to be destroyed here.
    void TearDown() override
    {
        if (worldObject) {
            worldObject->Destroy();
        }
        StepFrames(1);
        Prefs::DeleteKey(KEY);
        EngineFixture::TearDown();
    }
    // Creates a world and steps one frame so that it starts. The setup is filled in inside the
    // creation callback, before that frame runs, because the world needs its palette, biomes and
    // spawn point when it starts. The returned pointer does not own the world: it is good only
    // until worldObject is destroyed.
    World* Open(const std::string& biome, SceneObject::Template bubble = {})
    {
        World* made = nullptr;
        worldObject = SceneObject::Create("World", {}, [&](SceneObject& o) {
            made = &o.AddComponent<World>();
            made->blocktypes = ShippedPalette();
            made->biomes = ShippedBiomes();
            made->setup.seed = 5;
            made->setup.worldId = WORLD_ID;
            made->setup.biomeName = biome;
            made->setup.spawnPoint = SPAWN;
            made->fxBubbleItemTemplate = bubble;
        });
        StepFrames(1);
        return made;
    }
    static constexpr int WORLD_ID = 7;
    // Ends in WORLD_ID, so the two must change together, or tests would write a key that the world
    // does not read.
    static constexpr const char* KEY = "spawnPosition7";
    static constexpr glm::vec3 SPAWN{4808.0f, 60.0f, 4808.0f};
    Ref<SceneObject> worldObject;
};

// A saved position is used only if it decodes to finite coordinates inside the map; otherwise the
// spawn point of the setup is taken. A good one is raised by one cell on opening, so a saved
// height of 40 starts the player at 41.
TEST_F(WorldOpening, StartsAtTheSavedPositionUnlessItIsDamaged)
{
    struct Case {
        std::string saved;
        glm::vec3 spawn;
    };
    const Case cases[] = {
        {CommonMath::ToStringBase64({4900.0f, 40.0f, 4700.0f}), {4900.0f, 41.0f, 4700.0f}},
        {"not base64 at all!", SPAWN},
        {"AAAA", SPAWN}, // too short for a position
        {CommonMath::ToStringBase64({std::nanf(""), 40.0f, 4700.0f}), SPAWN},
        {CommonMath::ToStringBase64({-20.0f, 40.0f, 4700.0f}), SPAWN},
    };
    for (const Case& c : cases) {
        // Written before Open, since the position is read while the world starts.
        Prefs::SetString(KEY, c.saved);
        World* world = Open("Land");
        ASSERT_TRUE(world->IsReady()) << c.saved;
        EXPECT_EQ(world->SpawnPosition(), c.spawn) << c.saved;
        // The world is ended within the loop so that the next case opens alone and reads its own
        // saved text.
        worldObject->Destroy();
        StepFrames(1);
    }
}

TEST_F(WorldOpening, AWorldOfAnUnknownBiomeGoesBackHome)
{
    bool homeBuilt = false;
    // Registering a scene under the name replaces what it builds, so the flag turns true only if
    // the failed opening really loads it.
    SceneManager::Register("Home", [&] { homeBuilt = true; });
    World* world = Open("Atlantis");
    StepFrames(2);
    EXPECT_TRUE(homeBuilt);
    EXPECT_EQ(SceneManager::Current(), "Home");
    EXPECT_FALSE(World::IsWorldReady());
    (void)world;
    // Let go without Destroy, as the change of scene has already ended the world; TearDown
    // destroys only an object that is still held.
    worldObject = {};
    SceneManager::Register("Home", [] {}); // the flag above goes with this test
}

TEST_F(WorldOpening, ReportsTheVisitTimeWhenFocusIsLostAndAgainAtTheEnd)
{
    Ref<SceneObject> services = SceneObject::Create(
        "services", {}, [](SceneObject& o) { o.AddComponent<ServiceManager>().Init(); });
    // Both halves are needed: the frame lets the answer arrive, and the queue then runs what the
    // answer asked for.
    for (int i = 0; i < 3; ++i) { // analytics answers in a later frame
        StepFrames(1);
        GlobalData::RunQueuedActions();
    }
    ASSERT_TRUE(ServiceManager::IsAnalyticsReady());
    // Emptied once the services are ready, so that events from their start do not mix with those
    // of the visit.
    Analytics::Clear();
    World* world = Open("Land");
    ASSERT_TRUE(world->IsReady());
    // Open has already stepped one frame, so this makes 120, or 2 s at 60 frames a second. The 60
    // frames after the loss of focus make the 1 s of the second report.
    StepFrames(119); // two seconds since the world started
    // Injected input is handled in the next frame, so the report exists only after the step below.
    Input::Inject({.type = InputEvent::Type::FocusLost});
    StepFrames(1);
    StepFrames(60);
    worldObject->Destroy();
    worldObject = {};
    StepFrames(1);
    std::vector<nlohmann::json> visits;
    for (const std::string& line : Analytics::RecentEvents()) {
        // Each recorded event is one line of JSON. Other events may be recorded in the same time,
        // so only the visits are picked out, in the order they were sent.
        if (auto event = nlohmann::json::parse(line); event["event"] == "visit_time") {
            visits.push_back(event["parameters"]);
        }
    }
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0]["time"], 2);
    EXPECT_EQ(visits[0]["action"], "0") << "not the player's own world";
    EXPECT_EQ(visits[1]["time"], 1) << "the second report counts from the first";
    services->Destroy();
    ServiceManager::ResetForTests();
    Analytics::Clear();
}

// Bubbles belong to the running world, so the test asks in four states: before a world, in a world
// without a template, in one with it, and after that one has ended. Only the third may return a
// bubble, and it comes out already active.
TEST_F(WorldOpening, AWorldWithABubbleTemplateHandsOutRewardBubblesUntilItEnds)
{
    EXPECT_EQ(World::TakeRewardBubble(), nullptr) << "no world has started";
    World* world = Open("Land");
    ASSERT_TRUE(world->IsReady());
    EXPECT_EQ(World::TakeRewardBubble(), nullptr) << "this world was given no template";
    worldObject->Destroy();
    StepFrames(1);
    SceneObject::Template bubble = [](SceneObject& o) { o.AddComponent<FXBubbleItem>(); };
    world = Open("Land", bubble);
    FXBubbleItem* first = World::TakeRewardBubble();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Owner().ActiveSelf());
    worldObject->Destroy();
    worldObject = {};
    StepFrames(1);
    EXPECT_EQ(World::TakeRewardBubble(), nullptr) << "the pool goes with its world";
}

TEST_F(WorldOpening, SavesTheViewpointsPositionForTheNextVisit)
{
    World* world = Open("Land");
    ASSERT_TRUE(world->IsReady());
    Ref<SceneObject> viewpoint = SceneObject::Create("viewpoint");
    viewpoint->GetTransform().SetPosition({4810.0f, 30.0f, 4820.0f});
    world->player = viewpoint;
    // 150 frames are 2.5 s at 60 frames a second, enough for one save whatever happens in the
    // first frames.
    StepFrames(150); // the position is saved every 2 s
    ASSERT_TRUE(Prefs::HasKey(KEY));
    // The position is stored as it is. The extra cell of height is added when the world opens, not
    // when it saves, or the player would rise twice on each visit.
    EXPECT_EQ(CommonMath::ToVector3(Prefs::GetString(KEY)), glm::vec3(4810.0f, 30.0f, 4820.0f));
}

// Edits that arrive during a build must not be lost when that build ends. Each of the four chunks
// around the shared corner is compared with a mesh built anew from its present cells, so one
// missed rebuild shows as a different count.
TEST_F(OpenWorld, QuickEditsOnABorderAllShowInBothChunks)
{
    BuildAll();
    World& world = TheWorld();
    // A fixed seed makes the same edits in each run, so a failure can be repeated.
    Random random(77);
    for (int i = 0; i < 40; ++i) {
        // Columns 4798..4801 straddle chunks 299 and 300; some edits land while a build runs.
        const glm::ivec3 cell{4798 + random.Range(0, 4), random.Range(15, 40),
                              4800 + random.Range(-2, 3)};
        world.PlaceBlockFree(cell, random.Range(0, 2) == 0 ? 0 : 2, 0);
        // Stepping only on every third edit puts several edits into one frame and lets others meet
        // a job that is already running.
        if (i % 3 == 0) {
            StepFrames(1);
        }
    }
    BuildAll();
    for (const ChunkCoord c :
         {ChunkCoord(299, 299), ChunkCoord(299, 300), ChunkCoord(300, 299), ChunkCoord(300, 300)}) {
        const Chunk* chunk = World::LookupChunk(c);
        ASSERT_NE(chunk, nullptr);
        ASSERT_NE(chunk->RenderMesh(), nullptr);
        const ChunkMesh fresh = FreshMesh(*chunk);
        size_t indices = 0;
        // The builder keeps triangles in separate layers, while the render mesh reports one total,
        // so the layers are summed before the two are compared.
        for (const auto& layer : fresh.triangles) {
            indices += layer.size();
        }
        EXPECT_EQ(chunk->RenderMesh()->VertexCount(), static_cast<int>(fresh.vertices.size()))
            << c.x << "," << c.z;
        EXPECT_EQ(chunk->RenderMesh()->IndexCount(), static_cast<int>(indices))
            << c.x << "," << c.z;
    }
    ExpectMeshesFresh();
}

// A hidden chunk takes edits into its cells, but its mesh may fall behind. Showing it must bring
// the missing build, and afterwards nothing may be left waiting.
TEST_F(OpenWorld, AnEditToAHiddenChunkShowsWhenItIsShownAgain)
{
    BuildAll();
    Chunk* chunk = World::LookupChunk(300, 300);
    ASSERT_NE(chunk, nullptr);
    chunk->SetActive(false);
    const glm::ivec3 cell{4808, 100, 4808};
    ASSERT_NE(TheWorld().PlaceBlockFree(cell, 2, 0), nullptr);
    BuildAll();
    chunk->SetActive(true);
    BuildAll();
    EXPECT_EQ(chunk->RenderMesh()->VertexCount(),
              static_cast<int>(FreshMesh(*chunk).vertices.size()));
    EXPECT_FALSE(ChunkBuilder::HasAnythingToBuild());
}

TEST_F(OpenWorld, AHiddenChunkNotYetBuiltHoldsNoBuildBackAndIsBuiltWhenShown)
{
    Chunk* chunk = nullptr;
    // Stops in the first frame in which the chunk has its cells, before its first mesh. The limit
    // of 300 frames turns a world that never loads into a failed check and not an endless loop.
    for (int frame = 0; frame < 300 && !(chunk && chunk->IsVoxelMapPopulated()); ++frame) {
        StepFrames(1);
        chunk = World::LookupChunk(300, 300);
    }
    ASSERT_NE(chunk, nullptr);
    ASSERT_FALSE(chunk->IsFirstTimeUpdate()) << "hidden before any build";
    // The viewpoint's own chunk, the nearest candidate of every tick, hidden by streaming.
    chunk->SetActive(false);
    BuildAll();
    // Extra frames give the builder time to choose the hidden chunk again if it still counted as
    // work.
    StepFrames(10);
    EXPECT_TRUE(chunk->IsLit()) << "hidden chunks are still lit for their neighbours";
    EXPECT_FALSE(chunk->IsAppeared());
    EXPECT_FALSE(ChunkBuilder::HasAnythingToBuild()) << "weather would wait for good";
    chunk->SetActive(true);
    BuildAll();
    EXPECT_TRUE(chunk->IsAppeared());
}

TEST_F(OpenWorld, LightArrivingWhileAFirstMeshIsBuiltBringsAnotherBuild)
{
    Chunk* chunk = nullptr;
    // Looks for the short span in which the first mesh job runs but its result is not yet shown.
    // BuildAll would step past it, so frames are taken one at a time.
    for (int frame = 0; frame < 600; ++frame) {
        StepFrames(1);
        chunk = World::LookupChunk(300, 300);
        if (chunk && chunk->IsMeshJobRunning() && !chunk->IsAppeared()) {
            break;
        }
    }
    ASSERT_TRUE(chunk && chunk->IsMeshJobRunning() && !chunk->IsAppeared());
    // Counting starts while the first job runs, so that job gives 1 and the rebuild for the light
    // must give at least one more.
    int builds = 0;
    World::OnChunkMeshBuilt().Subscribe(TheWorld(),
                                        [&](ChunkCoord c) { builds += c == ChunkCoord(300, 300); });
    // A lamp in the side chunk one cell in from the shared side: its light crosses over, but
    // the running job copied this chunk's light before it came.
    const int lamp = FirstId([](const BlockType& t) { return t.lightLevelx >= 8; });
    ASSERT_NE(lamp, 0);
    Chunk* side = World::LookupChunk(299, 300);
    ASSERT_NE(side, nullptr);
    // x = 4798 is local column 14 of chunk 299, whose last column is 15. The edit goes straight to
    // the chunk and spreads its light before it returns, as the next check reads it without a
    // frame in between.
    ASSERT_EQ(side->EditBlock(glm::vec3(4798, 100, 4808), lamp, 0, true, true), lamp);
    // Local (0, 100, 8) of chunk 300 is world cell (4800, 100, 4808), two steps from the lamp, so
    // a lamp of level 8 or more reaches it.
    ASSERT_GT(chunk->Light().lightMap[CellIndex::ConvertTo1DIndex(0, 100, 8)], 0);
    BuildAll();
    EXPECT_GE(builds, 2) << "the first mesh stayed without the light";
    ExpectMeshesFresh();
}

// Sets the stage for placing as a player does: a built world, a baked inventory and a listener for
// used blocks. The listener lets tests check that a placement was counted, apart from whether the
// cell changed.
class Placement : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        BuildAll();
        // Placing spends from the inventory, which starts with full stacks.
        InventoryItems::Bake(TheWorld().blocktypes);
        SharedInventory::ResetForTests();
        stone = 2;
        plant = FirstId([](const BlockType& t) { return t.CanBeReplace(); });
        ASSERT_NE(plant, 0) << "the palette has a replaceable block";
        WorldEventSystem::BlockUse().Subscribe(TheWorld(), [&](int id) { used.push_back(id); });
    }
    // Prepares cells without spending anything: blocks written this way do not appear in `used`.
    // It also overwrites a cell that is taken, and a null result means the write was refused.
    Chunk* Put(glm::ivec3 cell, int id) { return TheWorld().PlaceBlockFree(cell, id, 0); }
    int stone = 0;
    int plant = 0;
    std::vector<int> used;
    // The cell the player points at, with `front` directly above it as the cell the ray passed
    // last. PlaceBlockAt takes both and decides which of them gets the block.
    const glm::ivec3 aimed{4805, 100, 4805};
    const glm::ivec3 front{4805, 101, 4805};
};

// The choice depends on the aimed block. Stone stays and the new block goes in front, also when
// both are the same kind, while a replaceable block is overwritten and the front cell stays open.
TEST_F(Placement, GoesIntoTheAimedCellOnlyWhenItsBlockMayBeReplaced)
{
    World& world = TheWorld();
    ASSERT_NE(Put(aimed, stone), nullptr);
    ASSERT_TRUE(world.PlaceBlockAt(glm::vec3(aimed), front, 3, 0));
    EXPECT_EQ(World::GetBlockId(aimed), stone) << "stone is built on, not replaced";
    EXPECT_EQ(World::GetBlockId(front), 3);

    Put(front, 0);
    ASSERT_TRUE(world.PlaceBlockAt(glm::vec3(aimed), front, stone, 0));
    EXPECT_EQ(World::GetBlockId(aimed), stone) << "the same block goes in front";
    EXPECT_EQ(World::GetBlockId(front), stone);

    Put(front, 0);
    Put(aimed, 0);
    ASSERT_NE(Put(aimed, plant), nullptr);
    ASSERT_TRUE(world.PlaceBlockAt(glm::vec3(aimed), front, 3, 0));
    EXPECT_EQ(World::GetBlockId(aimed), 3) << "a replaceable block gives way";
    EXPECT_EQ(World::GetBlockId(front), 0);
    // One entry for each successful placement, in order. The cells cleared and filled with Put in
    // between add nothing.
    EXPECT_EQ(used, (std::vector<int>{3, stone, 3}));
}

TEST_F(Placement, ThinSnowGivesWayToAPlacedBlock)
{
    World& world = TheWorld();
    const BlockPallete& palette = *world.blocktypes;
    ASSERT_NE(Put(aimed, stone), nullptr);
    for (const BlockType* snow : {palette.snowPlate, palette.meltingSnow}) {
        ASSERT_NE(snow, nullptr);
        // Tapped itself: the block takes the snow's cell, not the one above it.
        ASSERT_NE(Put(front, snow->Id()), nullptr);
        // The snow is the aimed cell here, so the cell passed as its front is the one above it and
        // must stay empty.
        EXPECT_TRUE(world.PlaceBlockAt(glm::vec3(front), front + glm::ivec3(0, 1, 0), 3, 0));
        EXPECT_EQ(World::GetBlockId(front), 3) << snow->blockName;
        EXPECT_EQ(World::GetBlockId(front + glm::ivec3(0, 1, 0)), 0);
        // Tapped through: the stone below is hit and the snow in front of it gives way.
        ASSERT_NE(Put(front, snow->Id()), nullptr);
        EXPECT_TRUE(world.PlaceBlockAt(glm::vec3(aimed), front, 3, 0)) << snow->blockName;
        EXPECT_EQ(World::GetBlockId(front), 3);
    }
    // Deep snow is a floor, built on like any block.
    ASSERT_NE(Put(front, palette.stackedSnow->Id()), nullptr);
    EXPECT_TRUE(world.PlaceBlockAt(glm::vec3(front), front + glm::ivec3(0, 1, 0), 3, 0));
    EXPECT_EQ(World::GetBlockId(front), palette.stackedSnow->Id());
}

// Placement must report failure when the cell does not change, or a block would be spent for
// nothing. Both ways to fail are tried: a taken front cell and the air id 0.
TEST_F(Placement, ARefusedWriteIsNotCountedAsPlaced)
{
    World& world = TheWorld();
    ASSERT_NE(Put(aimed, stone), nullptr);
    ASSERT_NE(Put(front, stone), nullptr);
    EXPECT_FALSE(world.PlaceBlockAt(glm::vec3(aimed), front, 3, 0))
        << "the cell in front is taken and stone is not replaced";
    EXPECT_EQ(World::GetBlockId(front), stone);
    EXPECT_FALSE(world.PlaceBlockAt(glm::vec3(aimed), front, 0, 0)) << "air is not placed";
    EXPECT_TRUE(used.empty());
}

TEST_F(Placement, StopsTwoCellsBelowTheTop)
{
    World& world = TheWorld();
    const int h = VoxelData::ChunkHeight();
    // The limit is compared with the aimed point's exact height. h - 1.5 and h - 2 both lie in
    // cell h - 2, yet the first is refused and the second accepted. The front cell given here, h -
    // 3, is itself low enough, so the refusal comes from the aimed point.
    const glm::vec3 high{4805.0f, static_cast<float>(h) - 1.5f, 4805.0f};
    EXPECT_FALSE(world.PlaceBlockAt(high, glm::ivec3(4805, h - 3, 4805), stone, 0));
    const glm::ivec3 top{4805, h - 2, 4805};
    ASSERT_NE(Put(top, stone), nullptr);
    EXPECT_TRUE(world.PlaceBlockAt(glm::vec3(top), glm::ivec3(4806, h - 2, 4805), stone, 0));
    EXPECT_EQ(World::GetBlockId({4806, h - 2, 4805}), stone);
}

TEST_F(Placement, AFillSkipsTakenCellsAndUnloadedChunksAndIsUndoneFromItsRecords)
{
    World& world = TheWorld();
    std::vector<glm::ivec3> cells;
    for (int x = 4798; x < 4802; ++x) { // across the border of chunks 299 and 300
        for (int y = 100; y < 102; ++y) {
            cells.push_back({x, y, 4805});
        }
    }
    cells.push_back({100, 100, 100}); // no chunk is loaded there
    ASSERT_NE(Put(cells[0], 3), nullptr);
    const auto records = world.FillBlock(cells, stone, 0, false);
    // Four columns by two heights make 8 cells, and the unloaded one makes 9. The taken first cell
    // and the unloaded last one leave no record, so 7 remain, which are the indices 1 to 7 that
    // the loops below walk.
    EXPECT_EQ(records.size(), cells.size() - 2);
    EXPECT_EQ(World::GetBlockId(cells[0]), 3) << "a taken cell is kept without override";
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        EXPECT_EQ(World::GetBlockId(cells[i]), stone);
    }
    // The records hold the words from before the fill, so writing them back is the whole undo.
    world.ReplaceBlock(records);
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        EXPECT_EQ(World::GetBlockId(cells[i]), 0);
    }
    EXPECT_EQ(World::GetBlockId(cells[0]), 3);

    // After the undo only cells[0] holds a block. With override it is cleared, while cells that
    // are already open are passed over, so clearing a large space does not fill the storage with
    // needless edits.
    const auto cleared = world.FillBlock(cells, 0, 0, true);
    ASSERT_EQ(cleared.size(), 1u) << "the open air around it is neither stored nor recorded";
    EXPECT_EQ(Cell::BlockId(cleared.front().oldWord), 3) << "records carry the old cell";
    EXPECT_EQ(World::GetBlockInfo(cells[1]), 0) << "generated air stays generated";
    EXPECT_EQ(World::GetBlockId(cells[0]), 0);
}

// Undo must put back the whole word and not only the block id. Dug air and generated air both have
// id 0, and only the flag keeps the generator from filling the dug cell again.
TEST_F(Placement, UndoingAFillPutsBackEachCellsWordExactly)
{
    World& world = TheWorld();
    const glm::ivec3 dug{4803, 5, 4803}; // deep in the ground
    ASSERT_NE(World::GetBlockId(dug), 0);
    ASSERT_NE(Put(dug, 0), nullptr);
    ASSERT_EQ(World::GetBlockInfo(dug), Cell::CHANGED_ZERO) << "a dug cell is edited air";
    const auto records = world.FillBlock(std::vector<glm::ivec3>{dug}, stone, 0, true);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(World::GetBlockId(dug), stone);
    world.ReplaceBlock(records);
    EXPECT_EQ(World::GetBlockInfo(dug), Cell::CHANGED_ZERO)
        << "undo keeps the cell dug, so the ground does not come back at the next opening";
}

TEST_F(Placement, ALampOnABorderLightsBothChunksAndAFillThatClearsItTakesTheLightAlong)
{
    const int lamp = FirstId([](const BlockType& t) { return t.lightLevelx > 0 && t.isSolid; });
    ASSERT_NE(lamp, 0) << "the palette has a lamp";
    // On the corner of chunks 299 and 300, so that its light stays inside the lit chunks.
    const glm::ivec3 cell{4800, 100, 4800};
    // Turns a world cell into its chunk's local cell by taking off the chunk's position. It does
    // not check the chunk for null, so it may only be used on loaded cells.
    const auto lightAt = [](glm::ivec3 c) {
        Chunk* chunk = World::GetBlockChunk(c);
        return chunk->Light()
            .lightMap[static_cast<size_t>(CellIndex::ConvertTo1DIndex(c - chunk->Position()))];
    };
    ASSERT_NE(World::GetBlockChunk(cell)->EditBlock(glm::vec3(cell), lamp, 0, true, true), 0);
    const glm::ivec3 here = cell + glm::ivec3(2, 0, 0);
    const glm::ivec3 across = cell - glm::ivec3(2, 0, 0);
    ASSERT_GT(lightAt(here), 0);
    EXPECT_EQ(lightAt(across), lightAt(here)) << "the light crosses the border evenly";
    // Holds the lamp and the open cell beside it, so the fill covers a source of light as well as
    // a cell that was only lit by it.
    const glm::ivec3 blast[] = {cell, cell + glm::ivec3(1, 0, 0)};
    TheWorld().FillBlockNonRecord(blast, 0, 0, true);
    EXPECT_EQ(World::GetBlockId(cell), 0);
    EXPECT_EQ(lightAt(here), 0) << "the blast left the lamp's light behind";
    EXPECT_EQ(lightAt(across), 0);
}

TEST_F(OpenWorld, TheOverlayIsHeldWhileTheWorldOpensAndLetGoOnceItIsBuilt)
{
    // One frame lets the world start. Which of the two holds the overlay at that moment may vary,
    // so either one will do.
    StepFrames(1);
    EXPECT_TRUE(LoadingPanel::IsLockingBy(LockOwner::Type<World>()) ||
                LoadingPanel::IsLockingBy(LockOwner::Type<ChunkBuilder>()));
    BuildAll();
    StepFrames(2);
    // Counts the locks of all owners, so a lock left behind by something else would fail the test
    // too.
    EXPECT_EQ(LoadingPanel::LockCount(), 0) << "neither the world nor the builder holds it";
    TheWorld().TeleNoLoading({4808.0f + 16 * 40, 60.0f, 4808.0f});
    // Checked with no frame in between: the lock must be taken inside the teleport call, or a
    // frame could show the land before it is built.
    EXPECT_TRUE(LoadingPanel::IsLockingBy(LockOwner::Type<World>()));
    BuildAll();
    StepFrames(2);
    EXPECT_EQ(LoadingPanel::LockCount(), 0);
}

/// Makes every frame last longer than a slice of the forced build, as on a slow renderer.
class SlowFrames : public Component {
public:
    static constexpr auto FRAME = std::chrono::milliseconds(60);
    // Sleeps on the thread that steps the frames, so the whole frame gets longer and not just the
    // builder's share of it.
    void OnFrame() override { std::this_thread::sleep_for(FRAME); }
};

TEST_F(OpenWorld, TheOverlayLiftsSoonAfterOpeningEvenWhenFramesAreSlowerThanASlice)
{
    // The build's slices time its own work; counting the frame too let one chunk through a
    // frame, and a world held the overlay for seconds.
    static_assert(SlowFrames::FRAME.count() > ChunkBuilder::FORCED_SLICE_MS);
    SceneObject::Create("Slow frames", {}, [](SceneObject& o) { o.AddComponent<SlowFrames>(); });
    // At 60 ms or more a frame, 40 frames already last at least 2.4 s, so the limit is a count of
    // frames and not of time.
    constexpr int MOST_FRAMES = 40;
    int frames = 0;
    // Lets the world take its lock first; with a count of 0 the loop would end at once and prove
    // nothing.
    StepFrames(1);
    while (LoadingPanel::LockCount() > 0 && frames < MOST_FRAMES) {
        StepFrames(1);
        ++frames;
    }
    EXPECT_EQ(LoadingPanel::LockCount(), 0) << "still held after " << frames << " frames, for "
                                            << World::ActiveChunks().Count() << " chunks";
}

TEST_F(OpenWorld, AnEditRefusedWhileASideChunkIsGoneIsBuiltOnceItIsBack)
{
    BuildAll();
    Chunk* chunk = World::LookupChunk(300, 300);
    ASSERT_NE(chunk, nullptr);
    // Streaming drops the side chunk just as the edit comes in: the build is refused.
    std::shared_ptr<Chunk> side = World::ActiveChunks().Remove(ChunkCoord(301, 300).Hash());
    ASSERT_NE(side, nullptr);
    side->DestroyChunk();
    ASSERT_NE(TheWorld().PlaceBlockFree({4808, 100, 4808}, 2, 0), nullptr);
    // These frames give the builder its chance to refuse the edited chunk while the neighbour is
    // missing. The edit must still be remembered afterwards.
    StepFrames(2);
    // The player steps into the next chunk and back, which loads the side chunk again.
    viewpoint->GetTransform().SetPosition({4808.0f + 16, 60.0f, 4808.0f});
    StepFrames(1);
    viewpoint->GetTransform().SetPosition({4808.0f, 60.0f, 4808.0f});
    StepFrames(1);
    BuildAll();
    ASSERT_NE(World::LookupChunk(301, 300), nullptr);
    EXPECT_EQ(chunk->RenderMesh()->VertexCount(),
              static_cast<int>(FreshMesh(*chunk).vertices.size()))
        << "the edit never reached the screen";
}

/// World storage that must fetch each chunk's edits first and answers only when told.
class LateStorage : public WorldDataHandler {
public:
    // One waiting request: where the edits go and whom to tell. The span does not own its cells,
    // so a fill must be kept whole, callback included, until it has been answered.
    struct Fill {
        ChunkCoord coord;
        std::span<CellWord> map;
        std::function<void()> onDone;
    };
    LateStorage() : WorldDataHandler(7, 1234, "Land") {}
    void Push(std::function<void(bool)> onDone) override { onDone(true); }
    void FillChangedData(ChunkCoord coord, std::span<CellWord> map,
                         std::function<void()> onDone) override
    {
        // Only stores the request. Until it is answered the chunk stays unpopulated, which is the
        // state the test wants to hold open.
        pending.push_back({coord, map, std::move(onDone)});
    }
    void OnBlockDataChanged(ChunkCoord, int, CellWord) override {}
    void OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>) override {}
    void OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>) override {}
    // Claims stored edits for all chunks, so that none is populated without asking first.
    bool IsHaveDataInManifest(ChunkCoord) const override { return true; }
    /// Lays `word` at a cell of every waiting chunk and answers them.
    void Answer(CellWord word, int index)
    {
        // The list is moved out before the callbacks run, because a callback may lead to new
        // requests, and adding to the vector being walked would break the loop. Clearing it gives
        // the moved-from vector a known empty state.
        std::vector<Fill> fills = std::move(pending);
        pending.clear();
        for (Fill& fill : fills) {
            fill.map[static_cast<size_t>(index)] = word;
            fill.onDone();
        }
    }
    std::vector<Fill> pending;
};

TEST_F(OpenWorld, AChunkDestroyedBeforeItsStoredEditsArriveIsLeftAlone)
{
    auto storage = std::make_shared<LateStorage>();
    // Set before the first frames, so that the chunks ask this storage for their edits as they
    // load.
    WorldState::SetCurrent({7, true, 10, {4808, 60, 4808}}, storage);
    StepFrames(3);
    ASSERT_FALSE(storage->pending.empty());
    for (const auto& chunk : World::ActiveChunks().Snapshot()) {
        EXPECT_FALSE(chunk->IsVoxelMapPopulated()) << "populated before its edits came";
    }
    // Far away before the region came in: every waiting chunk is destroyed.
    TheWorld().TeleNoLoading({4808.0f + 16 * 40, 60.0f, 4808.0f});
    StepFrames(1);
    const int index = CellIndex::ConvertTo1DIndex(4, 100, 4);
    std::vector<LateStorage::Fill> late;
    for (LateStorage::Fill& fill : storage->pending) {
        // The old chunks lie around x = 300 and the new ones around 340, so 320 separates them.
        // The old requests are taken out to be answered late, while the new ones stay pending.
        if (fill.coord.x < 320) {
            late.push_back(std::move(fill));
        }
    }
    std::erase_if(storage->pending, [](const LateStorage::Fill& f) { return f.coord.x < 320; });
    ASSERT_FALSE(late.empty());
    for (LateStorage::Fill& fill : late) {
        fill.map[static_cast<size_t>(index)] = 2; // into memory the fill still owns
        fill.onDone();
    }
    for (const auto& chunk : World::ActiveChunks().Snapshot()) {
        EXPECT_GE(chunk->Coord().x, 320) << "an old chunk came back";
        // The chunks at the new place have had no answer yet, so a populated one would mean that a
        // late answer reached the wrong chunk.
        EXPECT_FALSE(chunk->IsVoxelMapPopulated());
    }
    // Now the waiting chunks get their answer, each with block 2 at local (4, 100, 4). In chunk
    // (340, 300) that is world cell (5444, 100, 4804), which is read below.
    storage->Answer(2, index);
    BuildAll();
    EXPECT_EQ(World::GetBlockId({16 * 340 + 4, 100, 16 * 300 + 4}), 2) << "the edits were laid";
    // The current storage is shared state, so it is taken away again before the next test opens a
    // world.
    WorldState::SetCurrent({}, nullptr);
}

TEST_F(OpenWorld, AFarTeleportAnnouncesEveryChunkItDropsWhileTheyStillStand)
{
    BuildAll();
    size_t announced = 0;
    size_t standing = 0;
    World::OnChunkRemove().Subscribe(TheWorld(), [&](const std::vector<ChunkCoord>& coords) {
        for (const ChunkCoord c : coords) {
            ++announced;
            // Looked up inside the handler, since listeners may still read the chunks at this
            // moment. A chunk that was already removed or destroyed would leave `standing` below
            // `announced`.
            const Chunk* chunk = World::LookupChunk(c);
            standing += chunk && !chunk->HaveBeenDestroyed();
        }
    });
    TheWorld().TeleNoLoading({4808.0f + 16 * 40, 60.0f, 4808.0f});
    // No frame has been stepped since the teleport, so the announcements must come from within the
    // call itself.
    EXPECT_EQ(announced, static_cast<size_t>(4 * VIEW * VIEW));
    EXPECT_EQ(standing, announced) << "free objects must be recorded before their chunks go";
    BuildAll();
    ASSERT_NE(World::LookupChunk(340, 300), nullptr);
    EXPECT_TRUE(World::LookupChunk(340, 300)->IsAppeared());
}

TEST_F(OpenWorld, AShortTeleportTellsTheChunksSpecialBlocksOnceAsWalkingThereDoes)
{
    BuildAll();
    int told = 0;
    const Subscription heard =
        ChunkSubControl::OnPlayerMoveToOtherChunk().Subscribe(TheWorld(), [&] { ++told; });
    // 4808 + 32 = 4840 lies in chunk 302, close enough to be loaded already, so no new chunk has
    // to be awaited before the news is sent.
    TheWorld().TeleNoLoading({4808.0f + 16 * 2, 60.0f, 4808.0f}); // a loaded chunk
    EXPECT_EQ(told, 1) << "the arrival's hints, signs and animals come as for a walk";
    // Streaming also looks at the player's chunk in each frame, and these frames show that it does
    // not announce the same move a second time.
    StepFrames(3);
    EXPECT_EQ(told, 1) << "and only once";
    ChunkSubControl::OnPlayerMoveToOtherChunk().Unsubscribe(heard);
}

TEST_F(OpenWorld, AfterAFlightOf30ChunksAndBackTheLandAndItsEditsAreThere)
{
    auto storage = std::make_shared<MemoryStorage>();
    // Gives the world a storage that keeps edits in memory, as the chunks that hold them are
    // dropped on the flight.
    WorldState::SetCurrent({7, true, 10, {4808, 60, 4808}}, storage);
    BuildAll();
    World& world = TheWorld();
    // Placed, dug out of the ground, placed on a chunk border.
    const glm::ivec3 ground{4803, 5, 4803};
    ASSERT_NE(World::GetBlockId(ground), 0);
    const std::vector<glm::ivec3> edits{{4808, 100, 4808}, ground, {4799, 90, 4805}};
    std::vector<int> land;
    // Samples eight cells from x = 4790 to 4825, which touch chunks 299, 300 and 301. They lie at
    // height 20, away from the edits, so they show the generated land alone.
    for (int x = 4790; x < 4826; x += 5) {
        land.push_back(World::GetBlockId({x, 20, 4810}));
    }
    for (size_t i = 0; i < edits.size(); ++i) {
        // Even entries get block 2 and the odd one is dug out, so both kinds of edit must survive:
        // a block where the generator had air and air where it had ground.
        ASSERT_NE(world.PlaceBlockFree(edits[i], i % 2 == 0 ? 2 : 0, 0), nullptr)
            << i << " holds " << World::GetBlockId(edits[i]);
    }
    BuildAll();
    for (int step = 1; step <= 30; ++step) { // chunk by chunk, as a player flies
        viewpoint->GetTransform().SetPosition({4808.0f + 16 * step, 60.0f, 4808.0f});
        // Two frames a step are too few to finish the builds, so chunks are loaded and dropped
        // while work on them may still be going on.
        StepFrames(2);
    }
    BuildAll();
    ASSERT_EQ(World::LookupChunk(300, 300), nullptr) << "home was dropped on the way";
    // Counts down from 29, since the flight already stands at step 30, and ends at 0, the starting
    // point.
    for (int step = 29; step >= 0; --step) {
        viewpoint->GetTransform().SetPosition({4808.0f + 16 * step, 60.0f, 4808.0f});
        StepFrames(2);
    }
    BuildAll();
    for (size_t i = 0; i < edits.size(); ++i) {
        EXPECT_EQ(World::GetBlockId(edits[i]), i % 2 == 0 ? 2 : 0) << i;
    }
    std::vector<int> again;
    for (int x = 4790; x < 4826; x += 5) {
        again.push_back(World::GetBlockId({x, 20, 4810}));
    }
    EXPECT_EQ(again, land) << "the same land";
    ExpectMeshesFresh();
    WorldState::SetCurrent({}, nullptr);
}

TEST_F(OpenWorld, AfterRandomEditsAndLampsEveryMeshIsWhatAFreshBuildGives)
{
    BuildAll();
    const int lamp = FirstId([](const BlockType& t) { return t.lightLevelx > 0 && t.isSolid; });
    ASSERT_NE(lamp, 0);
    Random random(2024);
    for (int i = 0; i < 150; ++i) {
        // Anywhere in the four drawn chunks, across their borders, some while a build runs;
        // lamps at their shared corner, so that their light stays in them.
        const int pick = random.Range(0, 6);
        const int reach = pick == 0 ? 1 : 15;
        const glm::ivec3 cell{4800 + random.Range(-reach, reach), random.Range(2, 60),
                              4800 + random.Range(-reach, reach)};
        // One pick in six places a lamp, two remove a block, and picks 3, 4 and 5 place ids 5, 6
        // and 7. The upper end of Range is not included, so lamps fall on 4799 or 4800 and the
        // rest on 4785 to 4814, all within chunks 299 and 300.
        const int id = pick == 0 ? lamp : pick < 3 ? 0 : 2 + pick;
        if (Chunk* chunk = World::GetBlockChunk(cell)) {
            chunk->EditBlock(glm::vec3(cell), id, 0, true, true);
        }
        // Steps 22 times in 150 edits, so several edits pile up between frames and some arrive
        // while a mesh job runs.
        if (i % 7 == 0) {
            StepFrames(1);
        }
    }
    BuildAll();
    // Compares with meshes built anew from the final cells and light, so the order in which edits
    // and jobs met must leave no trace.
    ExpectMeshesFresh();
}

} // namespace
} // namespace palomir
