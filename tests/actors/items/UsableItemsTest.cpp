/*
 * Exercises the usable items against a live voxel world: time bombs, block groups that are placed
 * as one, and the remover. Two plain tests check the cell arithmetic alone. The others share a
 * fixture that installs the items, gives the inventory its counts and waits for the world to be
 * built, after which they place things near the player and read back voxels, counts and the shared
 * list of bombs.
 */
#include <gtest/gtest.h>

#include "actors/camera/IInteractable.h"
#include "actors/inventory/Inventory.h"
#include "actors/items/BlockGroupSpawner.h"
#include "actors/items/FunctionalItemDefine.h"
#include "actors/items/MobKiller.h"
#include "actors/items/TimerBomb.h"
#include "actors/items/TimerBombSpawner.h"
#include "actors/movement/NeoMovingModule.h"
#include "platform/Scene.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {
namespace {

TEST(TimerBombCells, ABallOfRadiusFiveStaysAboveTheTwoLowestLayersAndBelowTheTop)
{
    // Lattice points within a radius of 5: 515 (the sphere's count from number theory).
    EXPECT_EQ(TimerBomb::NearbyBlocks({0, 50, 0}, 5, 128).size(), 515u);
    // The ball would reach from y -2 to 8, but cells below y 2 are left out.
    const auto low = TimerBomb::NearbyBlocks({0, 3, 0}, 5, 128);
    EXPECT_TRUE(std::all_of(low.begin(), low.end(), [](glm::ivec3 c) { return c.y >= 2; }));
    EXPECT_TRUE(std::any_of(low.begin(), low.end(), [](glm::ivec3 c) { return c.y == 2; }));
    // Here the ball would reach y 131, and the cut falls at 127, the last layer under a height of
    // 128.
    const auto high = TimerBomb::NearbyBlocks({0, 126, 0}, 5, 128);
    EXPECT_TRUE(std::all_of(high.begin(), high.end(), [](glm::ivec3 c) { return c.y < 128; }));
    EXPECT_EQ(low.front(), glm::ivec3(-5, 3, 0)) << "x runs outermost, from -r";
}

TEST(BlockGroupTurns, EachCameraFacingTurnsTheOffsetsAboutTheVerticalAxis)
{
    // Each step of facing takes (x, z) to (z, -x) and keeps y: (1, 3) becomes (3, -1), then (-1,
    // -3), then (-3, 1).
    const struct {
        uint8_t facing;
        glm::ivec3 cell;
    } cases[] = {{0, {1, 2, 3}}, {1, {3, 2, -1}}, {2, {-1, 2, -3}}, {3, {-3, 2, 1}}};
    for (const auto& c : cases) {
        EXPECT_EQ(BlockGroupSpawner::TargetCell({0, 0, 0}, {1, 2, 3}, c.facing), c.cell)
            << "facing " << int(c.facing);
    }
}

/// A tappable object that is not an animal.
struct Signpost : IInteractable {
    void Interact() override {}
    void OnHoldOn() override {}
};

class UsableItems : public PlayerWorldFixture {
protected:
    /// Blasts reach into the next chunk, whose sides must be lit for it to rebuild.
    static constexpr int BLAST_VIEW = 5;

    void SetUp() override
    {
        viewDistance = BLAST_VIEW;
        PlayerWorldFixture::SetUp();
        FunctionalItemDefine::Install();
        Inventory::EnsureCounts();
        WaitUntilBuilt();
    }
    // Needs Install to have run, as the item is looked up by id and the cast result is
    // dereferenced directly.
    const TimerBombSpawner& BombItem()
    {
        return *dynamic_cast<const TimerBombSpawner*>(
            InventoryItems::Find(FunctionalItemDefine::TIMER_BOMB));
    }
    // Lets the item's own timerBomb callable fit out the object, so the bomb is set up as the item
    // defines it. The scene object owns the bomb; take a Ref when the bomb may go off during the
    // test.
    TimerBomb& PlaceBomb(glm::ivec3 cell)
    {
        Ref<SceneObject> o = SceneObject::Create("TimerBomb", {}, [&](SceneObject& b) {
            b.GetTransform().SetPosition(glm::vec3(cell));
            BombItem().timerBomb(b);
        });
        return *o->GetComponent<TimerBomb>();
    }
    /// The top solid cell of the column under the player, a few cells away along +x.
    glm::ivec3 GroundAhead(int dx)
    {
        // The scan starts at foot height and goes down, so ground rising above the feet is not
        // climbed. It stops at y 0 even if that cell is empty.
        glm::ivec3 c = Cell(Feet()) + glm::ivec3(dx, 0, 0);
        while (c.y > 0 && !World::CheckForVoxel(c)) {
            --c.y;
        }
        return c;
    }
};

TEST_F(UsableItems, TwoBombsFourApartChainLeaveACraterAndPushThePlayer)
{
    const glm::ivec3 ground = GroundAhead(3);
    // The bombs stand one cell above the ground at z offsets 0, 4 and 8, so each is 4 cells from
    // the next.
    const glm::ivec3 a = ground + glm::ivec3(0, 1, 0);
    TimerBomb& first = PlaceBomb(a);
    TimerBomb& second = PlaceBomb(a + glm::ivec3(0, 0, 4));
    TimerBomb& third = PlaceBomb(a + glm::ivec3(0, 0, 8));
    // These turn false once their bomb is destroyed, whereas the plain references would dangle.
    const Ref<TimerBomb> secondRef(second), thirdRef(third);
    StepFrames(2);
    ASSERT_EQ(TimerBomb::TimerBombs().size(), 3u);

    first.Explode();
    EXPECT_FALSE(World::CheckForVoxel(ground)) << "the crater";
    // Four cells below the bomb, so the crater has depth and is not just a missing surface block.
    EXPECT_FALSE(World::CheckForVoxel(ground - glm::ivec3(0, 3, 0)));
    const glm::vec3 push = Module().externalForces;
    EXPECT_LT(push.x, -1.0f) << "the player, to the west of the blast, is thrown away from it";
    StepFrames(2);
    EXPECT_TRUE(secondRef) << "the neighbour waits 0.1 s";
    // Slightly more than the 0.1 s wait, so each advance carries the chain one bomb further.
    AdvanceSeconds(0.12);
    EXPECT_FALSE(secondRef) << "then goes, long before its own 3 s";
    EXPECT_TRUE(thirdRef) << "8 cells away, only the second's blast reaches it";
    AdvanceSeconds(0.12);
    EXPECT_FALSE(thirdRef);
    EXPECT_TRUE(TimerBomb::TimerBombs().empty());
}

TEST_F(UsableItems, ABombLeavesTheListWhenItGoesWithoutExploding)
{
    TimerBomb& bomb = PlaceBomb(GroundAhead(6) + glm::ivec3(0, 1, 0));
    StepFrames(1);
    ASSERT_EQ(TimerBomb::TimerBombs().size(), 1u);
    // Destroying the object skips Explode, so the bomb has to leave the shared list as part of its
    // removal.
    bomb.Owner().Destroy();
    StepFrames(1);
    EXPECT_TRUE(TimerBomb::TimerBombs().empty());
}

TEST_F(UsableItems, ABombGoesOffByItselfAfterItsDelay)
{
    const glm::ivec3 ground = GroundAhead(6);
    const Ref<TimerBomb> bomb(PlaceBomb(ground + glm::ivec3(0, 1, 0)));
    // The two advances bracket the 3 s delay: at 2.5 s the bomb and the ground are still there, at
    // 3.2 s both are gone.
    AdvanceSeconds(2.5);
    EXPECT_TRUE(bomb);
    EXPECT_TRUE(World::CheckForVoxel(ground));
    AdvanceSeconds(0.7);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(World::CheckForVoxel(ground));
}

TEST_F(UsableItems, ABlockGroupPlacesAllOrNothingAndSpendsOnce)
{
    const auto& arch = *dynamic_cast<const BlockGroupSpawner*>(
        InventoryItems::Find(FunctionalItemDefine::GARDEN_ARCH));
    const int count = Inventory::GetItemCount(arch.id);
    const glm::ivec3 ground = GroundAhead(4);
    const glm::ivec3 free = ground + glm::ivec3(0, 1, 0);
    ASSERT_TRUE(arch.Place(glm::vec3(ground), free, 1));
    EXPECT_EQ(Inventory::GetItemCount(arch.id), count - 1);
    // Uses the same facing, 1, as the Place call above; another facing would look in the wrong
    // cells.
    for (const auto& entry : arch.blocks) {
        EXPECT_EQ(World::GetBlockId(BlockGroupSpawner::TargetCell(free, entry.offset, 1)),
                  entry.blockType);
    }

    // At the top of the world the arch does not fit; beyond the loaded chunks neither.
    const glm::ivec3 high{free.x + 6, VoxelData::ChunkHeight() - 2, free.z};
    EXPECT_FALSE(arch.Place(glm::vec3(high), high, 0));
    EXPECT_EQ(World::GetBlockId(high), 0) << "nothing of it was placed";
    // That is 16 * (5 + 4) = 144 cells along x.
    const glm::ivec3 far{free.x + 16 * (BLAST_VIEW + 4), free.y, free.z};
    EXPECT_FALSE(arch.Place(glm::vec3(far), far, 0));
    EXPECT_EQ(Inventory::GetItemCount(arch.id), count - 1) << "refusals spend nothing";
}

TEST_F(UsableItems, TheTurnOfAnEntryAddsToTheCameraFacing)
{
    BlockGroupSpawner stairs;
    // A successful Place spends one item of the group's id, so the hand-made group borrows an id
    // that has a count.
    stairs.id = FunctionalItemDefine::GARDEN_ARCH;
    constexpr int OAK_STAIRS = 173;
    // The placed direction is the entry's turn plus the facing, modulo 4: 3 + 1 gives 0 and 2 + 1
    // gives 3. The second offset (1, 0, 0) itself turns to (0, 0, -1).
    stairs.blocks = {{{0, 0, 0}, OAK_STAIRS, 3}, {{1, 0, 0}, OAK_STAIRS, 2}};
    const glm::ivec3 free = GroundAhead(-4) + glm::ivec3(0, 1, 0);
    ASSERT_TRUE(stairs.Place(glm::vec3(free - glm::ivec3(0, 1, 0)), free, 1));
    EXPECT_EQ(World::GetBlockDirection(free), 0) << "facing 1 and a turn of 3 wrap to 0";
    EXPECT_EQ(World::GetBlockDirection(BlockGroupSpawner::TargetCell(free, {1, 0, 0}, 1)), 3);
}

TEST_F(UsableItems, TheRemoverCostsOneOnAnyTappedObject)
{
    const auto& killer = *InventoryItems::Find(FunctionalItemDefine::MOB_KILLER);
    const int count = Inventory::GetItemCount(killer.Id());
    // Using the remover on something that is no animal still reports success and still costs one.
    Signpost post;
    EXPECT_TRUE(killer.OnUse(post));
    EXPECT_EQ(Inventory::GetItemCount(killer.Id()), count - 1);
}

} // namespace
} // namespace palomir
