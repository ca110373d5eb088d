#include "voxel/world/World.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkBuilder.h"

namespace palomir {
namespace {

constexpr int VIEW = 3;

class OpenWorld : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedView = VoxelData::ViewDistanceInChunks;
        savedSqr = VoxelData::SqrViewDistanceInChunks;
        VoxelData::ViewDistanceInChunks = VIEW;
        VoxelData::SqrViewDistanceInChunks = VIEW * VIEW;
        static const auto palette =
            std::make_shared<const BlockPallete>(BlockPalleteLoader::LoadFolder(
                BlockPalleteLoader::DefaultBlockFolder(PALOMIR_ASSET_DIR),
                BlockPalleteLoader::DefaultTileIndex(PALOMIR_BAKED_DIR)));
        static const auto biomes =
            std::make_shared<const BiomeCatalogue>(BiomeBlocks::FromPalette(*palette));
        viewpoint = SceneObject::Create("viewpoint");
        worldObject = SceneObject::Create("World", {}, [&](SceneObject& o) {
            auto& w = o.AddComponent<World>();
            w.blocktypes = palette;
            w.biomes = biomes;
            w.player = viewpoint;
            w.setup.seed = 1234;
            w.setup.biomeName = "Land";
            w.setup.spawnPoint = {4808, 60, 4808};
        });
    }
    void TearDown() override
    {
        worldObject->Destroy();
        StepFrames(1);
        VoxelData::ViewDistanceInChunks = savedView;
        VoxelData::SqrViewDistanceInChunks = savedSqr;
        EngineFixture::TearDown();
    }
    World& TheWorld() { return *worldObject->GetComponent<World>(); }
    /// Runs frames until every chunk whose side chunks are lit has a mesh (the two outer rings
    /// are never drawn).
    void BuildAll()
    {
        // Mesh jobs run on worker threads, which may be slow to get a core while tests run side
        // by side: give them real time as well as frames.
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0;
             frame < 600 || std::chrono::steady_clock::now() - start < std::chrono::seconds(20);
             ++frame) {
            StepFrames(1);
            if (frame >= 600) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            bool done = TheWorld().IsCreateChunkDone() && TheWorld().QueuedChunkCount() == 0;
            for (const auto& chunk : World::ActiveChunks().Snapshot()) {
                if (chunk->IsAllChunkAroundExist() && !chunk->IsLit()) {
                    done = false;
                }
                if (chunk->IsAllChunkAroundEmmitLight() &&
                    (!chunk->IsAppeared() || chunk->WaitingForUpdate())) {
                    done = false;
                }
            }
            if (done) {
                return;
            }
        }
        int populated = 0, lit = 0, appeared = 0;
        for (const auto& chunk : World::ActiveChunks().Snapshot()) {
            populated += chunk->IsVoxelMapPopulated();
            lit += chunk->IsLit();
            appeared += chunk->IsAppeared();
        }
        FAIL() << "the world never finished building: " << World::ActiveChunks().Count()
               << " chunks, " << populated << " populated, " << lit << " lit, " << appeared
               << " meshed";
    }
    int savedView = 0;
    int savedSqr = 0;
    Ref<SceneObject> viewpoint;
    Ref<SceneObject> worldObject;
};

TEST_F(OpenWorld, BuildsTheSquareAroundTheSpawnAndMeshesItsInside)
{
    BuildAll();
    EXPECT_EQ(World::ActiveChunks().Count(), static_cast<size_t>(4 * VIEW * VIEW));
    const Chunk* middle = World::LookupChunk(300, 300);
    ASSERT_NE(middle, nullptr);
    EXPECT_TRUE(middle->IsLit());
    EXPECT_TRUE(middle->IsAppeared());
    EXPECT_NE(World::Instance()->GetBlockId({4808, 1, 4808}), 0); // the floor is never empty
}

TEST_F(OpenWorld, AnEditReadsBackAndRebuildsBothChunksOnABorder)
{
    BuildAll();
    World& world = TheWorld();
    const glm::ivec3 cell{4800, 100, 4805}; // x = 4800 is the first column of chunk 300
    std::vector<ChunkCoord> rebuilt;
    World::OnChunkMeshBuilt().Subscribe(world, [&](ChunkCoord c) { rebuilt.push_back(c); });
    ASSERT_TRUE(world.PlaceBlockAt(cell, 2, 0));
    EXPECT_EQ(world.GetBlockId(cell), 2);
    EXPECT_FALSE(world.PlaceBlockAt(cell, 3, 0)) << "an occupied cell is not replaced";
    BuildAll();
    EXPECT_NE(std::find(rebuilt.begin(), rebuilt.end(), ChunkCoord(300, 300)), rebuilt.end());
    EXPECT_NE(std::find(rebuilt.begin(), rebuilt.end(), ChunkCoord(299, 300)), rebuilt.end());
    ASSERT_TRUE(world.PlaceBlockAt(cell, 0, 0));
    EXPECT_EQ(world.GetBlockId(cell), 0);
    EXPECT_EQ(world.GetBlock(cell), 0x8000) << "removed cells are written as edited air";
}

TEST_F(OpenWorld, TheBottomLayerAndCellsOutsideTheHeightAreNeverEdited)
{
    BuildAll();
    World& world = TheWorld();
    EXPECT_FALSE(world.PlaceBlockAt({4808, 0, 4808}, 0, 0));
    EXPECT_FALSE(world.PlaceBlockAt({4808, VoxelData::ChunkHeight(), 4808}, 2, 0));
    EXPECT_FALSE(world.PlaceBlockAt({4808, -3, 4808}, 2, 0));
}

TEST_F(OpenWorld, StreamsAroundAMovingViewpoint)
{
    BuildAll();
    std::vector<ChunkCoord> dropped;
    World::OnChunkRemove().Subscribe(TheWorld(), [&](std::vector<ChunkCoord> coords) {
        dropped.insert(dropped.end(), coords.begin(), coords.end());
    });
    viewpoint->GetTransform().SetPosition({4808 + 16 * 30, 60, 4808});
    StepFrames(2);
    EXPECT_EQ(World::LookupChunk(300, 300), nullptr) << "far chunks are dropped";
    EXPECT_EQ(dropped.size(), static_cast<size_t>(4 * VIEW * VIEW));
    BuildAll();
    EXPECT_NE(World::LookupChunk(330, 300), nullptr);
    EXPECT_TRUE(World::LookupChunk(330, 300)->IsAppeared());
    // Back again: the same land.
    const int before = TheWorld().GetBlockId({4808 + 16 * 30, 20, 4808});
    viewpoint->GetTransform().SetPosition({4808, 60, 4808});
    StepFrames(2);
    BuildAll();
    viewpoint->GetTransform().SetPosition({4808 + 16 * 30, 60, 4808});
    StepFrames(2);
    BuildAll();
    EXPECT_EQ(TheWorld().GetBlockId({4808 + 16 * 30, 20, 4808}), before);
}

} // namespace
} // namespace palomir
