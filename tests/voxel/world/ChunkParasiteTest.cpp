/*
 * Follows free objects from spawning to storage and back. Each object is kept as one cell word in
 * the world storage, holding its template and a coarse orientation, while the cell itself gives
 * the position. Moving takes two steps, MarkAsMoved before the change of position and a commit or
 * chunk removal after it, and the tests count stored words and standing objects around them.
 * FreeObjects runs with just a manager, and FreeObjectsInTheWorld repeats the round trip with real
 * chunks.
 */
#include "voxel/world/ChunkParasite.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/Scene.h"
#include "storage/world/WorldState.h"
#include "tests/support/EngineFixture.h"
#include "tests/voxel/world/OpenWorldFixture.h"
#include "voxel/cell/CellIndex.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/ChunkParasiteDefine.h"
#include "voxel/world/ChunkParasiteManager.h"

namespace palomir {
namespace {

/// A free object that counts how many of its kind stand in the scene.
class Cart : public ChunkParasite {
public:
    // Shared by all carts and all tests of the program, so both fixtures set it back to 0 in
    // SetUp.
    static inline int standing = 0;

protected:
    void OnCreate() override { ++standing; }
    void OnDestroy() override
    {
        --standing;
        ChunkParasite::OnDestroy();
    }
};

class FreeObjects : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        storage = std::make_shared<MemoryStorage>();
        // The storage must be current before anything spawns, since spawning already writes a word
        // to it.
        WorldState::SetCurrent({7, true, 10, {4808, 60, 4808}}, storage);
        ChunkParasiteDefine::Global().Clear();
        cart = ChunkParasiteDefine::Global().Add([](SceneObject& o) { o.AddComponent<Cart>(); });
        managerObject = SceneObject::Create(
            "Free objects", {}, [](SceneObject& o) { o.AddComponent<ChunkParasiteManager>(); });
        Cart::standing = 0;
    }
    void TearDown() override
    {
        managerObject->Destroy();
        // The destroyed manager goes in this frame, while the templates and the world state are
        // still set.
        StepFrames(1);
        ChunkParasiteDefine::Global().Clear();
        WorldState::SetCurrent({}, nullptr);
        EngineFixture::TearDown();
    }
    ChunkParasite* Spawn(glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f))
    {
        return ChunkParasite::Spawn(cart, at, euler);
    }
    std::shared_ptr<MemoryStorage> storage;
    Ref<SceneObject> managerObject;
    int cart = 0;
};

TEST_F(FreeObjects, TheWordHoldsTheTemplateAndTheOrientationIn45DegreeSteps)
{
    // Bits 11 and 12 hold the pitch step plus 2, and the bits from 13 up hold the yaw step. A
    // pitch of 60 becomes step 1, stored as 3, and reads back as 45. A yaw of 90 is step 2, so the
    // word is 1791 + 4096 + 16384 = 22271.
    struct Case {
        glm::vec3 euler;
        CellWord word;
        glm::vec3 restored;
    };
    const Case cases[] = {
        {{0, 90, 0}, 22271, {0, 90, 0}}, // 1791 | (2 << 11) | (2 << 13)
        {{315, 0, 0}, 1791 | (1 << 11), {-45, 0, 0}},
        {{10, 0, 0}, 1791 | (2 << 11), {0, 0, 0}},
        {{60, 0, 0}, 1791 | (3 << 11), {45, 0, 0}},
        {{0, 89, 0}, 1791 | (2 << 11) | (1 << 13), {0, 45, 0}}, // yaw is floored
        {{0, 359.6f, 0}, 1791 | (2 << 11), {0, 0, 0}},          // 360 is a whole turn
    };
    for (const Case& c : cases) {
        ChunkParasite* parasite = Spawn({4808.5f, 40.0f, 4808.5f}, c.euler);
        ASSERT_NE(parasite, nullptr);
        EXPECT_EQ(parasite->ToData(), c.word) << c.euler.x << "," << c.euler.y;
        // Reading back gives the stepped angles, not those spawned with, and a pitch of 315
        // returns as -45.
        EXPECT_EQ(ChunkParasite::EulerOfWord(c.word), c.restored) << c.word;
        parasite->Despawn();
        StepFrames(1);
    }
}

TEST_F(FreeObjects, StandsInTheCellHalfAUnitAboveItsOriginKeptInsideTheColumn)
{
    const int h = VoxelData::ChunkHeight();
    struct Case {
        glm::vec3 at;
        glm::ivec3 local;
    };
    // Half a unit is added to the height before rounding down: 40.6 becomes 41.1 and so cell 41.
    // The result is held between 1 and the top layer, so an object is never stored in layer 0.
    // World x 4808.2 lies 8 cells into chunk 300.
    const Case cases[] = {
        {{4808.2f, 40.6f, 4809.9f}, {8, 41, 9}},
        {{4808.2f, 500.0f, 4809.9f}, {8, h - 1, 9}}, // flying above the column
        {{4808.2f, -7.0f, 4809.9f}, {8, 1, 9}},      // fallen below it
    };
    for (const Case& c : cases) {
        ChunkParasite* parasite = Spawn(c.at);
        ASSERT_NE(parasite, nullptr);
        EXPECT_EQ(parasite->CurrentChunkCoord(), ChunkCoord(300, 300));
        EXPECT_EQ(parasite->LastBlockIndex(), CellIndex::ConvertTo1DIndex(c.local)) << c.at.y;
        parasite->StopRecordState();
        parasite->Owner().Destroy();
        StepFrames(1);
    }
}

TEST_F(FreeObjects, AnObjectMovedTwiceAroundACommitLeavesOneStoredCell)
{
    ChunkParasite* parasite = Spawn({4808.5f, 40.0f, 4808.5f});
    ASSERT_NE(parasite, nullptr);
    EXPECT_EQ(storage->StoredObjects(), 1);
    // Must come before the new position is set, because the cell to clear is the one the object
    // was stored in. Until the next commit the object has no stored word at all.
    parasite->MarkAsMoved();
    parasite->Owner().GetTransform().SetPosition({4812.5f, 40.0f, 4808.5f});
    EXPECT_EQ(storage->StoredObjects(), 0) << "moving clears the old cell";
    WorldState::OnReadyToCommit().Raise();
    EXPECT_EQ(storage->StoredObjects(), 1);
    parasite->MarkAsMoved();
    parasite->Owner().GetTransform().SetPosition({4813.5f, 40.0f, 4808.5f});
    WorldState::OnReadyToCommit().Raise();
    EXPECT_EQ(storage->StoredObjects(), 1) << "the second move cleared the committed cell";
    // The last position, x = 4813.5, is local 13 in chunk 300, and the height 40.5 after the half
    // unit is still cell 40.
    const std::pair<int, int> cell{ChunkCoord(300, 300).Hash(),
                                   CellIndex::ConvertTo1DIndex(13, 40, 8)};
    EXPECT_EQ(storage->words[cell], parasite->ToData());
}

TEST_F(FreeObjects, ADroppedChunkWritesOnlyItsMovedObjectsAndLetsThemAllGo)
{
    ChunkParasite* still = Spawn({4808.5f, 40.0f, 4808.5f});
    ChunkParasite* moved = Spawn({4809.5f, 40.0f, 4808.5f});
    // x = 4900.5 lies in chunk 306, so this object must outlive the removal of chunk 300.
    ChunkParasite* elsewhere = Spawn({4900.5f, 40.0f, 4808.5f});
    ASSERT_TRUE(still && moved && elsewhere);
    StepFrames(1);
    ASSERT_EQ(Cart::standing, 3);
    auto* manager = ChunkParasiteManager::Instance();

    // Taken as a starting value, so that lists written while spawning do not count.
    const int lists = storage->lists;
    manager->OnChunksRemove({ChunkCoord(301, 301)});
    EXPECT_EQ(storage->lists, lists) << "nothing moved there: no list is written, not even empty";

    moved->MarkAsMoved();
    moved->Owner().GetTransform().SetPosition({4810.5f, 40.0f, 4808.5f});
    // Chunk (300, 300) holds one moved object and one that stayed put. The moved one makes the
    // single list; the other still has its word from spawning and needs no new one.
    manager->OnChunksRemove({ChunkCoord(300, 300)});
    EXPECT_EQ(storage->lists, lists + 1);
    StepFrames(1);
    EXPECT_EQ(Cart::standing, 1) << "restored again from their cells when the chunk returns";
    EXPECT_EQ(manager->Parasites().size(), 1u);
    // The words of all three remain, including those of the two objects that no longer stand in
    // the scene.
    EXPECT_EQ(storage->StoredObjects(), 3);
}

/// The same objects in a whole open world.
class FreeObjectsInTheWorld : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        // Kept in memory, it lays its words over a chunk when that chunk is generated again, which
        // is how the cart can come back.
        storage = std::make_shared<MemoryStorage>();
        WorldState::SetCurrent({7, true, 10, {4808, 60, 4808}}, storage);
        ChunkParasiteDefine::Global().Clear();
        cart = ChunkParasiteDefine::Global().Add([](SceneObject& o) { o.AddComponent<Cart>(); });
        Cart::standing = 0;
    }
    void TearDown() override
    {
        // The world goes first, so its objects are taken down while their templates and storage
        // still exist.
        OpenWorld::TearDown();
        ChunkParasiteDefine::Global().Clear();
        WorldState::SetCurrent({}, nullptr);
    }
    std::shared_ptr<MemoryStorage> storage;
    int cart = 0;
};

TEST_F(FreeObjectsInTheWorld, StandOnceAfterAFarTeleportAndBack)
{
    BuildAll();
    // Whole coordinates and a yaw of two full 45 degree steps lose nothing when stored as a cell
    // and a word, so the position can later be compared exactly.
    ASSERT_NE(ChunkParasite::Spawn(cart, {4808.0f, 60.0f, 4808.0f}, {0, 90, 0}), nullptr);
    const glm::vec3 home{4808.0f, 60.0f, 4808.0f};
    // 40 chunks is far beyond the view distance of 3, so the home chunk is dropped and has to be
    // built anew on return.
    TheWorld().TeleNoLoading(home + glm::vec3(16 * 40, 0, 0));
    BuildAll();
    EXPECT_EQ(Cart::standing, 0);
    TheWorld().TeleNoLoading(home);
    BuildAll();
    ASSERT_EQ(Cart::standing, 1) << "one cart, not one more for every visit";
    const ChunkParasite* cartThere = ChunkParasiteManager::Instance()->Parasites().front().Get();
    EXPECT_EQ(cartThere->Owner().GetTransform().Position(), home);
    EXPECT_NEAR(cartThere->Owner().GetTransform().EulerAngles().y, 90.0f, 0.01f);
    TheWorld().ReGenerateWorld();
    BuildAll();
    EXPECT_EQ(Cart::standing, 1) << "nor after a regeneration";
}

} // namespace
} // namespace palomir
