// The player's taps and holds on the ghost blocks of a placed blueprint.
#include <gtest/gtest.h>

#include "actors/camera/CameraSystem.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/player/Player.h"
#include "blueprints/collection/BlueprintCollection.h"
#include "blueprints/ghost/BlueprintGhosts.h"
#include "blueprints/ghost/BlueprintGroupVisualizer.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Input.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "tests/support/PlayerWorldFixture.h"
#include "tests/support/TempFolder.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/World.h"

namespace palomir {
namespace {

class GhostTap : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        PlayerWorldFixture::SetUp();
        DataFolder::SetPath(folder.String());
        BlueprintCollection::Clear();
        // A lamp switches when tapped: its ghost must be built, not switched. Of the two, the
        // second is tapped: the first carries the guide box, which takes a tap by itself.
        lamp = World::Blocktypes().Find("Lamp")->blockId;
        const auto id = static_cast<uint16_t>(lamp);
        pair = BlueprintCollection::ImportBlueprint(
            BluePrint::FromCells("Lamps", {2, 1, 1}, {id, id}).ToBytes());
        CameraSystem::Instance()->SetRotation(0.0f, 30.0f); // looking down, a few cells ahead
        StepFrames(1);
    }
    void TearDown() override
    {
        BlueprintGhosts::Clear();
        BlueprintCollection::Clear();
        DataFolder::SetPath("");
        PlayerWorldFixture::TearDown();
    }
    /// A ghost whose second lamp stands in the free cell in front of what the centre of the
    /// screen aims at.
    glm::ivec3 GhostInFront()
    {
        const auto aimed = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
        EXPECT_TRUE(aimed.has_value());
        const glm::ivec3 cell = aimed ? aimed->lastPos : glm::ivec3(0);
        EXPECT_EQ(World::GetBlockId(cell), 0);
        BlueprintProgressInfo info;
        info.blueprintID = pair->UniqueId();
        info.position = cell - glm::ivec3(1, 0, 0);
        EXPECT_TRUE(BlueprintGhosts::PlaceBluePrint(info));
        StepFrames(1);
        return cell;
    }
    void Hold(int slot, int item)
    {
        Toolbar::Instance()->UpdateSlotItem(slot, item);
        const Key key = static_cast<Key>(static_cast<int>(Key::Digit1) + slot);
        Input::Inject(InputEvent::KeyDown(key));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(key));
        ASSERT_EQ(ThePlayer().HeldItemId(), item);
    }

    TempFolder folder{"ghost-taps"};
    int lamp = 0;
    std::shared_ptr<const BluePrint> pair;
};

TEST_F(GhostTap, ATapBuildsTheGhostsOwnBlockWhateverTheHandHolds)
{
    const int lamps = Inventory::GetItemCount(lamp);
    ASSERT_GT(lamps, 1);
    const int stones = Inventory::GetItemCount(STONE_ID);

    const glm::ivec3 first = GhostInFront();
    const auto aimed = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(aimed.has_value());
    EXPECT_EQ(aimed->pos, first) << "the ghost block is aimed at like a block";
    EXPECT_EQ(aimed->type, nullptr) << "its cell does not hold the block it shows";

    Hold(2, STONE_ID);
    Press(ScreenCentre(), 0.05);
    EXPECT_EQ(World::GetBlockId(first), lamp) << "the ghost's block, not the held stone";
    EXPECT_EQ(Inventory::GetItemCount(STONE_ID), stones);
    EXPECT_EQ(Inventory::GetItemCount(lamp), lamps - 1);

    Toolbar::Instance()->Unfocus();
    ASSERT_EQ(ThePlayer().HeldItemId(), 0);
    const glm::ivec3 second = GhostInFront();
    ASSERT_NE(second, first);
    Press(ScreenCentre(), 0.05);
    EXPECT_EQ(World::GetBlockId(second), lamp) << "an empty hand builds the ghost too";
    EXPECT_EQ(Inventory::GetItemCount(lamp), lamps - 2);
}

TEST_F(GhostTap, AHoldOnAGhostBreaksNothingBehindIt)
{
    const glm::ivec3 cell = GhostInFront();
    // A block the ghost stands in front of, in its own cell (written past the ghost).
    ASSERT_NE(World::Instance()->PlaceBlockFree(cell, STONE_ID, 0), nullptr);
    Toolbar::Instance()->Unfocus();
    Input::Inject(InputEvent::MouseMove(ScreenCentre()));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, ScreenCentre()));
    AdvanceSeconds(0.3 + 3 * Player::BREAK_SECONDS);
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, ScreenCentre()));
    StepFrames(2);
    EXPECT_EQ(World::GetBlockId(cell), STONE_ID);
    EXPECT_EQ(BlueprintGhosts::Visualizers().front()->Blocks().size(), 2u);
}

} // namespace
} // namespace palomir
