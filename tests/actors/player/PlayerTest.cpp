#include "actors/player/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "actors/camera/BlockBreakEffect.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/HighLightBlock.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/PlayerBuilder.h"
#include "foundation/hub/WorldEventSystem.h"
#include "online/player/SharedInventory.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/terrain/BiomeBlocks.h"
#include "voxel/terrain/BiomeCatalogue.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

class PlayerInWorld : public PlayerWorldFixture {};

TEST_F(PlayerInWorld, WalksWithTheKeysAlongTheViewOnTheGround)
{
    const glm::vec3 start = Feet();
    EXPECT_TRUE(World::CheckForVoxel(Cell(start) - glm::ivec3(0, 1, 0))) << "stands on a block";
    CameraSystem::Instance()->SetRotation(90.0f, 0.0f); // facing +x
    Input::Inject(InputEvent::KeyDown(Key::W));
    AdvanceSeconds(1.0);
    Input::Inject(InputEvent::KeyUp(Key::W));
    AdvanceSeconds(0.5);
    const glm::vec3 end = Feet();
    EXPECT_NEAR(end.x - start.x, ThePlayer().walkSpeed * 1.0f, 0.5f);
    EXPECT_NEAR(end.z, start.z, 0.05f);
    EXPECT_FALSE(World::CheckForVoxel(Cell(end))) << "not inside the ground";
    EXPECT_TRUE(Module().IsGrounded());
}

TEST_F(PlayerInWorld, ATapPlacesTheHeldBlockAndAHoldBreaksIt)
{
    CameraSystem::Instance()->SetRotation(0.0f, 50.0f); // looking down ahead, along +z
    StepFrames(1);
    const auto aimed = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(aimed.has_value());
    const glm::ivec3 free = aimed->lastPos;
    ASSERT_EQ(World::GetBlockId(free), 0);
    Input::Inject(InputEvent::MouseMove(ScreenCentre()));
    StepFrames(2);
    EXPECT_EQ(HighLightBlock::Instance()->HighlightingPosition(), aimed->pos)
        << "the pointer's block is framed before any press";

    Toolbar::Instance()->UpdateSlotItem(2, STONE_ID);
    Input::Inject(InputEvent::KeyDown(Key::Digit3));
    StepFrames(1);
    Input::Inject(InputEvent::KeyUp(Key::Digit3));
    EXPECT_EQ(ThePlayer().HeldItemId(), STONE_ID) << "the number key chose the slot";
    const int count = Inventory::GetItemCount(STONE_ID);
    Press(ScreenCentre(), 0.05);
    EXPECT_EQ(World::GetBlockId(free), STONE_ID) << "a tap placed the held block";
    EXPECT_EQ(Inventory::GetItemCount(STONE_ID), count - 1) << "and spent one";

    int destroyed = 0;
    WorldEventSystem::Named("BlockDestroy").Subscribe(ThePlayer(), [&] { ++destroyed; });
    Toolbar::Instance()->Unfocus();
    Press(ScreenCentre(), 0.15);
    EXPECT_EQ(World::GetBlockId(free), STONE_ID) << "a short press breaks nothing";

    Input::Inject(InputEvent::MouseDown(MouseButton::Left, ScreenCentre()));
    AdvanceSeconds(0.2 + Player::BREAK_SECONDS / 2);
    EXPECT_NEAR(ThePlayer().BreakProgress(), 0.5f, 0.15f);
    EXPECT_GE(HighLightBlock::Instance()->CrackStage(), 1) << "cracks spread while holding";
    AdvanceSeconds(Player::BREAK_SECONDS / 2 + 0.05);
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, ScreenCentre()));
    StepFrames(2);
    EXPECT_EQ(World::GetBlockId(free), 0) << "a hold broke it";
    EXPECT_EQ(destroyed, 1);
    EXPECT_GT(BlockBreakEffect::Instance()->AliveCount(), 0) << "crumbs fly";
    EXPECT_EQ(HighLightBlock::Instance()->CrackStage(), -1) << "no cracks once released";
}

TEST_F(PlayerInWorld, ARefusedBreakCountsAndShowsNothing)
{
    int destroyed = 0;
    WorldEventSystem::Named("BlockDestroy").Subscribe(ThePlayer(), [&] { ++destroyed; });
    // The bottom layer never breaks.
    const glm::ivec3 bottom{static_cast<int>(SPAWN), 0, static_cast<int>(SPAWN)};
    HighLightBlock::Instance()->HighLight(bottom);
    EXPECT_FALSE(ThePlayer().DestroyBlockAt(bottom));
    EXPECT_NE(World::GetBlockId(bottom), 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(BlockBreakEffect::Instance()->AliveCount(), 0);
}

} // namespace
} // namespace palomir
