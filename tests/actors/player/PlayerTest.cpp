/*
 * Plays the player in a built world through injected keys and mouse presses, then reads the
 * results from the world, the camera, the inventory and the HUD. Input is queued and takes effect
 * as frames are stepped, so a press is followed by time passing before its effect is checked. The
 * tests cover walking and collisions, the third-person view, placing and breaking blocks, hiding
 * the HUD and the underwater overlay. Many aim by setting the camera's rotation first, since both
 * the walking direction and the targeted block follow from it.
 */
#include "actors/player/Player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#include "actors/camera/BlockBreakEffect.h"
#include "actors/camera/CameraSystem.h"
#include "actors/camera/CameraWaterOverlayFX.h"
#include "actors/camera/HighLightBlock.h"
#include "actors/inventory/Inventory.h"
#include "actors/inventory/Toolbar.h"
#include "actors/mobs/AnimalCatalogue.h"
#include "actors/mobs/BrainlessMobBehaviour.h"
#include "actors/mobs/MovingModule.h"
#include "actors/movement/NeoMovingModule.h"
#include "actors/player/PlayerBuilder.h"
#include "actors/vehicles/VehicleCatalogue.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/settings/Settings.h"
#include "online/player/SharedInventory.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/hud/HudView.h"
#include "ui/hud/UIManager.h"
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

/// Edits near chunk borders need the neighbours' sides lit.
class PlayerInWideWorld : public PlayerWorldFixture {
protected:
    // The constructor runs before SetUp, so the wider distance is in place by then. Setting it in
    // a test body would come after SetUp.
    PlayerInWideWorld() { viewDistance = VIEW + 2; }
};

TEST_F(PlayerInWorld, WalksWithTheKeysAlongTheViewOnTheGround)
{
    const glm::vec3 start = Feet();
    EXPECT_TRUE(World::CheckForVoxel(Cell(start) - glm::ivec3(0, 1, 0))) << "stands on a block";
    CameraSystem::Instance()->SetRotation(90.0f, 0.0f); // facing +x
    Input::Inject(InputEvent::KeyDown(Key::W));
    AdvanceSeconds(1.0);
    Input::Inject(InputEvent::KeyUp(Key::W));
    // The extra half second lets the player come to rest before the end position is read.
    AdvanceSeconds(0.5);
    const glm::vec3 end = Feet();
    EXPECT_NEAR(end.x - start.x, ThePlayer().walkSpeed * 1.0f, 0.5f);
    EXPECT_NEAR(end.z, start.z, 0.05f);
    EXPECT_FALSE(World::CheckForVoxel(Cell(end))) << "not inside the ground";
    EXPECT_TRUE(Module().IsGrounded());
}

TEST_F(PlayerInWorld, LookingUpFromBehindNeverSinksTheViewIntoTheGround)
{
    CameraSystem& cameras = *CameraSystem::Instance();
    cameras.SwitchPOV(); // the third-person view
    const float ground = Feet().y;
    // A negative pitch looks up, which swings a camera behind the player down toward the ground.
    // Each angle gets a second to settle, and the feet's height serves as ground level because the
    // player does not move.
    for (const float pitch : {0.0f, -20.0f, -45.0f, -70.0f, -89.0f}) {
        cameras.SetRotation(0.0f, pitch);
        AdvanceSeconds(1.0);
        const Camera* shown = cameras.CurrentCam();
        ASSERT_NE(shown, nullptr);
        EXPECT_GT(shown->GetTransform().Position().y, ground) << "looking up at " << -pitch;
    }
}

TEST_F(PlayerInWorld, ThePlayerWalksThroughAParkedVehicleAndAnAnimal)
{
    // Each stands still across the way, its near side two units ahead of the player's middle.
    struct Obstacle {
        const char* name;
        SceneObject::Template build;
        float halfDepth;
    };
    const AnimalCatalogue::Animal& cow = AnimalCatalogue::Animals().at(1);
    const std::vector<Obstacle> obstacles{
        {"a buggy", VehicleCatalogue::Template(VehicleCatalogue::Vehicles().front()), 0.8f},
        {"a cow", AnimalCatalogue::Template(cow), cow.radius},
    };
    CameraSystem::Instance()->SetRotation(90.0f, 0.0f); // facing +x
    const glm::vec3 start = Feet();
    for (const Obstacle& obstacle : obstacles) {
        Module().ForceMoveTo(start);
        Ref<SceneObject> thing = SceneObject::Instantiate(obstacle.build, {}, "Obstacle");
        // The middle is set back by half the depth so that the near side is 2 units away: the
        // buggy's middle goes to 2.8.
        thing->GetTransform().SetPosition(start + glm::vec3(2.0f + obstacle.halfDepth, 0, 0));
        // An obstacle may lack either behaviour, so null is expected here. Those found are
        // switched off, since one that drove or wandered away would let the player pass without
        // testing anything.
        for (Component* behaviour :
             {static_cast<Component*>(thing->GetComponent<Mobs::MovingModule>()),
              static_cast<Component*>(thing->GetComponent<BrainlessMobBehaviour>())}) {
            if (behaviour) {
                behaviour->SetEnabled(false);
            }
        }
        StepFrames(2);
        Input::Inject(InputEvent::KeyDown(Key::W));
        AdvanceSeconds(1.5);
        Input::Inject(InputEvent::KeyUp(Key::W));
        StepFrames(2);
        // The buggy's far side is at 2 + 2 * 0.8 = 3.6, so the player must get beyond that. One
        // stopped by its near side would not even reach 2.
        const float walked = Feet().x - start.x;
        // Characters meet only blocks: the player comes out on the far side.
        EXPECT_GT(walked, 2.0f + 2.0f * obstacle.halfDepth) << obstacle.name;
        // Removed, with a frame to finish, so that the next obstacle is met alone.
        thing->Destroy();
        StepFrames(1);
    }
}

TEST_F(PlayerInWideWorld, ALongRandomWalkNeverFallsThroughTheGroundNorSticksInAWall)
{
    WaitUntilBuilt();
    const glm::vec3 start = Feet();
    // The top of the highest block under a point.
    const auto groundUnder = [](glm::vec3 p) {
        const glm::ivec3 c = Cell(p);
        // The scan starts in the cell of the point itself. If the feet have sunk into a block, the
        // result is that block's top, above the feet, and the height check in the walk fails. With
        // nothing below it returns 0.
        for (int y = c.y; y >= 0; --y) {
            if (World::CheckForVoxel(glm::ivec3(c.x, y, c.z))) {
                return static_cast<float>(y + 1);
            }
        }
        return 0.0f;
    };
    // Pillars two blocks high to walk into, and single steps to climb.
    for (int i = -6; i <= 6; i += 3) {
        // Pillars stand at x offsets -6, -3, 0, 3 and 6 on the line z + 4, and single steps at the
        // same offsets along z on the line x + 4. No offset equals 4, so the two rows share no
        // cell.
        for (int height = 0; height < 2; ++height) {
            World::Instance()->PlaceBlockFree(Cell(start) + glm::ivec3(i, height, 4), STONE_ID, 0);
        }
        World::Instance()->PlaceBlockFree(Cell(start) + glm::ivec3(4, 0, i), STONE_ID, 0);
    }
    // The placed blocks change the chunks, so the walk waits again until they are rebuilt.
    WaitUntilBuilt();
    // The fixed seed repeats the same draws on each run, so a reported step number can be
    // reproduced. Adding or removing a call to chance() changes the walk from that point on.
    std::mt19937 chance(1234);
    const Key keys[] = {Key::W, Key::A, Key::S, Key::D};
    float travelled = 0.0f;
    for (int segment = 0; segment < 60; ++segment) {
        const glm::vec3 before = Feet();
        CameraSystem::Instance()->SetRotation(static_cast<float>(chance() % 360), 0.0f);
        // Heading back when far out, so the walk stays on the loaded ground.
        const glm::vec2 away{before.x - start.x, before.z - start.z};
        const Key key = glm::length(away) > 8.0f ? Key::S : keys[chance() % 4];
        if (glm::length(away) > 8.0f) {
            // The vector's y holds the world's z, so this is the yaw facing away from the start.
            // At 9 units along +x, atan2(9, 0) is 90 degrees, which faces +x, and S then backs
            // toward -x.
            CameraSystem::Instance()->SetRotation(glm::degrees(std::atan2(away.x, away.y)),
                                                  0.0f); // S walks back toward the start
        }
        Input::Inject(InputEvent::KeyDown(key));
        // About one segment in three also jumps, so steps and pillars are met in the air as well
        // as on foot.
        if (chance() % 3 == 0) {
            Input::Inject(InputEvent::KeyDown(Key::Space));
            StepFrames(2);
            Input::Inject(InputEvent::KeyUp(Key::Space));
        }
        AdvanceSeconds(0.5);
        Input::Inject(InputEvent::KeyUp(key));
        StepFrames(1);
        const glm::vec3 now = Feet();
        // Adds the straight distance covered in each segment. The 30 asked for at the end is an
        // average of half a unit over 60 segments, which leaves room for those spent against a
        // pillar.
        travelled += glm::length(glm::vec2(now.x - before.x, now.z - before.z));
        ASSERT_GE(now.y, groundUnder(now) - 0.05f) << "fell into the ground at step " << segment;
        ASSERT_FALSE(World::CheckForVoxel(Cell(now))) << "stuck in a block at step " << segment;
        // The cell above the feet is checked too, because the body reaches into it.
        ASSERT_FALSE(World::CheckForVoxel(Cell(now + glm::vec3(0, 1, 0))))
            << "head in a block at step " << segment;
    }
    AdvanceSeconds(1.0);
    EXPECT_NEAR(Feet().y, groundUnder(Feet()), 0.1f) << "standing on something, not in the air";
    EXPECT_GT(travelled, 30.0f) << "it walked rather than stuck";
}

TEST_F(PlayerInWorld, ATapPlacesTheHeldBlockAndAHoldBreaksIt)
{
    CameraSystem::Instance()->SetRotation(0.0f, 50.0f); // looking down ahead, along +z
    StepFrames(1);
    const auto aimed = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(aimed.has_value());
    // The target gives two cells: pos is the block that was hit and lastPos the empty one in front
    // of it, where a placed block goes.
    const glm::ivec3 free = aimed->lastPos;
    ASSERT_EQ(World::GetBlockId(free), 0);
    Input::Inject(InputEvent::MouseMove(ScreenCentre()));
    StepFrames(2);
    EXPECT_EQ(HighLightBlock::Instance()->HighlightingPosition(), aimed->pos)
        << "the pointer's block is framed before any press";

    // Slots count from zero, so slot 2 belongs to the key 3.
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
    // With the slot unfocused the press acts as a break attempt and does not place another block.
    Toolbar::Instance()->Unfocus();
    Press(ScreenCentre(), 0.15);
    EXPECT_EQ(World::GetBlockId(free), STONE_ID) << "a short press breaks nothing";

    Input::Inject(InputEvent::MouseDown(MouseButton::Left, ScreenCentre()));
    // Breaking starts after about 0.2 seconds of holding, which is why the 0.15 press above did
    // nothing. Half of BREAK_SECONDS beyond that should give a progress near 0.5.
    AdvanceSeconds(0.2 + Player::BREAK_SECONDS / 2);
    EXPECT_NEAR(ThePlayer().BreakProgress(), 0.5f, 0.15f);
    EXPECT_GE(HighLightBlock::Instance()->CrackStage(), 1) << "cracks spread while holding";
    // The other half, with 0.05 to spare so that the break finishes before the button is released.
    AdvanceSeconds(Player::BREAK_SECONDS / 2 + 0.05);
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, ScreenCentre()));
    StepFrames(2);
    EXPECT_EQ(World::GetBlockId(free), 0) << "a hold broke it";
    EXPECT_EQ(destroyed, 1);
    EXPECT_GT(BlockBreakEffect::Instance()->AliveCount(), 0) << "crumbs fly";
    EXPECT_EQ(HighLightBlock::Instance()->CrackStage(), -1) << "no cracks once released";
}

TEST_F(PlayerInWorld, LeftControlWithATapPlacesOnlyForPlayersNotForDevelopers)
{
    CameraSystem::Instance()->SetRotation(0.0f, 50.0f);
    StepFrames(1);
    const auto aimed = CameraSystem::Instance()->Target(ScreenCentre(), 8.0f);
    ASSERT_TRUE(aimed.has_value());
    Toolbar::Instance()->UpdateSlotItem(0, STONE_ID);
    Toolbar::Instance()->Select(0);
    struct Case {
        bool developer;
        int placed;
    };
    // The developer case must come first: it leaves the cell empty, while the player case fills it
    // and would spoil a later check for 0.
    for (const Case c : {Case{true, 0}, Case{false, STONE_ID}}) {
        Settings::SetDeveloper(c.developer);
        Input::Inject(InputEvent::KeyDown(Key::LeftControl));
        Press(ScreenCentre(), 0.05);
        Input::Inject(InputEvent::KeyUp(Key::LeftControl));
        StepFrames(1);
        EXPECT_EQ(World::GetBlockId(aimed->lastPos), c.placed) << c.developer;
    }
}

TEST_F(PlayerInWorld, ARefusedBreakCountsAndShowsNothing)
{
    int destroyed = 0;
    WorldEventSystem::Named("BlockDestroy").Subscribe(ThePlayer(), [&] { ++destroyed; });
    // The bottom layer never breaks.
    const glm::ivec3 bottom{static_cast<int>(SPAWN), 0, static_cast<int>(SPAWN)};
    HighLightBlock::Instance()->HighLight(bottom);
    // Called directly, without a press, so the refusal comes from the break itself and not from
    // the hold timing or the aim.
    EXPECT_FALSE(ThePlayer().DestroyBlockAt(bottom));
    EXPECT_NE(World::GetBlockId(bottom), 0);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(BlockBreakEffect::Instance()->AliveCount(), 0);
}

TEST_F(PlayerInWorld, QHidesAndShowsTheWholeHudButNotWhileTyping)
{
    const Ref<HudView> hud = HudView::Build();
    StepFrames(1);
    const Ref<SceneObject> canvas = hud->manager->MainCanvas;
    ASSERT_TRUE(canvas);
    // The key goes down and up on separate frames, so each call counts as one new press and
    // toggles once at most.
    auto pressQ = [this] {
        Input::Inject(InputEvent::KeyDown(Key::Q));
        StepFrames(1);
        Input::Inject(InputEvent::KeyUp(Key::Q));
        StepFrames(1);
    };
    pressQ();
    EXPECT_FALSE(canvas->ActiveSelf());
    Input::SetTextFieldFocused(true);
    pressQ();
    Input::SetTextFieldFocused(false);
    EXPECT_FALSE(canvas->ActiveSelf()) << "a typed q is text";
    pressQ();
    EXPECT_TRUE(canvas->ActiveSelf());
}

TEST_F(PlayerInWorld, TheScreenTurnsBlueWhileTheCameraIsUnderWaterAndClearsAfter)
{
    constexpr int WATER_ID = 18;
    auto* fx = SceneManager::FindComponent<CameraWaterOverlayFX>();
    ASSERT_NE(fx, nullptr);
    FadeGroup* overlay = fx->waterOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    // Gives any fade from the start of the scene time to end, since the alpha is compared with
    // exactly 0.
    StepFrames(40);
    EXPECT_FALSE(fx->IsShowing()) << "dry at first";
    EXPECT_EQ(overlay->Alpha(), 0.0f);

    // The cell is taken from the camera in use and not from the feet, because it is the eye that
    // has to be under water.
    const glm::ivec3 eye =
        Cell(CameraSystem::Instance()->CurrentCam()->Owner().GetTransform().Position());
    World::Instance()->PlaceBlockFree(eye, WATER_ID, 0);
    StepFrames(60);
    EXPECT_TRUE(fx->IsShowing());
    EXPECT_EQ(overlay->Alpha(), 1.0f) << "faded in within half a second";
    EXPECT_EQ(fx->waterOverlayRect->AnchorMax().y, 1.0f) << "risen to the top";

    // Block id 0 is the empty cell, so this takes the water away again.
    World::Instance()->PlaceBlockFree(eye, 0, 0);
    StepFrames(60);
    EXPECT_FALSE(fx->IsShowing());
    EXPECT_EQ(overlay->Alpha(), 0.0f);
}

} // namespace
} // namespace palomir
