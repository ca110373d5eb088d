/*
 * Exercises vehicles at three levels: the speed and steering arithmetic alone, the chunk lookup,
 * and whole vehicles or bodies in a built voxel world. The world tests share one fixture, which
 * builds the terrain first and offers a helper for placing blocks. Each then sets up its scene,
 * lets frames run so that the components act, and only afterwards reads positions, collider counts
 * or popup state. Input reaches the movement module through a direction provider that must be
 * handed to it as its controller.
 */
#include <gtest/gtest.h>

#include "actors/vehicles/CustomizableBlockbaseColliderSystem.h"
#include "actors/vehicles/InputDirectionProvider.h"
#include "actors/vehicles/KinematicControllerExtension.h"
#include "actors/vehicles/PhysicsBaseMovingModule.h"
#include "actors/vehicles/VehicleCatalogue.h"
#include "actors/vehicles/VehicleVariant.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PlayerWorldFixture.h"
#include "ui/popups/ConfirmPopup.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <algorithm>

#include <cmath>

namespace palomir {
namespace {

class VehicleWish : public EngineFixture {};

// FollowWish closes a share of the remaining gap equal to rate times frame time. Speed has rate 1
// and target 10, so the first frame gives 10 * 1/60 = 0.167. Steering has rate 5 and target 1,
// giving 5/60 = 0.083. The approach is exponential and never lands exactly on the target, so the
// later checks allow 0.01.
TEST_F(VehicleWish, ThrottleAndSteeringCloseTheGapByTheirRates)
{
    Ref<SceneObject> car = SceneObject::Create("Car", {}, [](SceneObject& o) {
        o.AddComponent<InputDirectionProvider>();
        o.AddComponent<PhysicsBaseMovingModule>();
    });
    auto& input = *car->GetComponent<InputDirectionProvider>();
    auto& module = *car->GetComponent<PhysicsBaseMovingModule>();
    module.SetController(&input);
    input.SetDirection({1.0f, 1.0f});
    constexpr float FRAME = 1.0f / 60.0f;
    module.FollowWish(FRAME);
    EXPECT_NEAR(module.CurrentSpeed(), 10.0f / 60.0f, 1e-5f) << "1/60 of the gap to 10";
    EXPECT_NEAR(module.SteeringShare(), 5.0f / 60.0f, 1e-5f);
    // Ten seconds of frames leave a share of (59/60)^600 of the speed gap, about 0.00004, well
    // inside the tolerance.
    for (int i = 0; i < 600; ++i) {
        module.FollowWish(FRAME);
    }
    EXPECT_NEAR(module.CurrentAngle(), 30.0f, 0.01f) << "full lock turns the wheels 30 degrees";
    EXPECT_NEAR(module.CurrentSpeed(), 10.0f, 0.01f);
}

TEST(VehicleChunks, TheFourDiagonalsOfFiveCellsTouchTheChunksAround)
{
    // From the middle of a chunk five cells reach no other chunk; from a corner cell they
    // reach the three chunks beyond it.
    EXPECT_EQ(PhysicsBaseMovingModule::GetChunkNearby({8, 10, 8}, 5).size(), 1u);
    // 15 + 5 = 20 lies in chunk 1 and 15 - 5 = 10 in chunk 0, so the four diagonals give four
    // different chunks. From 8 they reach only 3 and 13, both in chunk 0, and the repeated chunk
    // is listed once.
    const auto corner = PhysicsBaseMovingModule::GetChunkNearby({15, 10, 15}, 5);
    EXPECT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner.front(), ChunkCoord(1, 1)) << "the (1, 0, 1) diagonal first";
}

class VehicleDriving : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        // The distance is set before the base SetUp runs, so that it is already in place there.
        // Waiting for the build matters because Put needs the chunks to exist.
        viewDistance = VIEW + 2;
        PlayerWorldFixture::SetUp();
        WaitUntilBuilt();
    }
    // The chunk that holds the cell must already be loaded. A failed ASSERT leaves only this
    // helper, not the calling test, which goes on without the block.
    static void Put(glm::ivec3 cell, int id)
    {
        Chunk* chunk = World::GetBlockChunk(cell);
        ASSERT_NE(chunk, nullptr);
        chunk->EditBlock(glm::vec3(cell), id, 0, true, true);
    }
};

TEST_F(VehicleDriving, DrivenAtAOneBlockStepItClimbsOntoItButNotUpAWall)
{
    // A road in the air running +x, a step one block up halfway, and a wall two blocks up
    // at the end.
    constexpr int X0 = 4786;
    constexpr int Z0 = 4822;
    constexpr int Y = 40;
    constexpr int STEP_AT = X0 + 16;
    constexpr int WALL_AT = X0 + 30;
    // The road is five cells wide and its top face is at 41. From x = 4802 one extra block raises
    // the top to 42, and at x = 4816 three extra blocks raise it to 44, two above the step.
    for (int x = X0; x <= WALL_AT; ++x) {
        for (int z = Z0 - 2; z <= Z0 + 2; ++z) {
            Put({x, Y, z}, STONE_ID);
            for (int h = 1; h <= (x >= WALL_AT ? 3 : x >= STEP_AT ? 1 : 0); ++h) {
                Put({x, Y + h, z}, STONE_ID);
            }
        }
    }
    StepFrames(2);
    const VehicleCatalogue::Vehicle& buggy = VehicleCatalogue::Vehicles().front();
    Ref<SceneObject> car = SceneObject::Instantiate(VehicleCatalogue::Template(buggy), {}, "Car");
    // The car starts 0.05 above the road's top face at 41, so it does not begin inside the blocks.
    // The yaw of 90 degrees points its forward along +x, down the road.
    car->GetTransform().SetPositionAndRotation({X0 + 2.0f, Y + 1.05f, Z0 + 0.5f},
                                               EulerToQuat({0.0f, 90.0f, 0.0f}));
    auto& input = car->AddComponent<InputDirectionProvider>();
    auto& module = *car->GetComponent<PhysicsBaseMovingModule>();
    StepFrames(2);
    module.SetController(&input);
    input.SetDirection({0.0f, 1.0f});
    // Serves only the failure message, where it tells a car that never climbed from one that
    // climbed and fell back.
    float highest = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        StepFrames(1);
        highest = std::max(highest, car->GetTransform().Position().y);
    }
    const glm::vec3 end = car->GetTransform().Position();
    EXPECT_GT(end.x, STEP_AT + 2.0f) << "it got past the step; highest " << highest;
    // A height of 42 within 0.3 rules out both a car still on the road at 41 and one on top of the
    // wall at 44.
    EXPECT_NEAR(end.y, Y + 2.0f, 0.3f) << "on top of the step";
    EXPECT_LT(end.x, WALL_AT) << "the wall two blocks high stops it";
}

TEST_F(VehicleDriving, ThePointPoolCoversTheBlocksAtItsPointsAndTurnsWithTheBody)
{
    const glm::ivec3 base{4790, 44, 4800};
    Put(base + glm::ivec3(0, 0, 2), STONE_ID); // two ahead along +z
    StepFrames(2);
    Ref<SceneObject> body = SceneObject::Create("Body", {}, [&](SceneObject& o) {
        // The half-cell shift puts the body in the middle of its cell, so a quarter turn moves the
        // check points to the middle of another cell and not onto a border.
        o.GetTransform().SetPosition(glm::vec3(base) + glm::vec3(0.5f, 0.0f, 0.5f));
        auto& pool = o.AddComponent<CustomizableBlockbaseColliderSystem>();
        // With the body at z = 4800.5 the points fall at 4802.5 and 4802.9, both in cell 4802.
        // That is the placed block, so two check points must share one box.
        pool.checkPoints = {{0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 2.4f}};
        pool.collderBudget = 4;
        o.AddComponent<Rigidbody>().SetKinematic(true);
        // The body and the child's box exist before the extension is added, and the last checks
        // expect it to hold exactly these two.
        SceneObject::Create("Shell", o, [](SceneObject& c) { c.AddComponent<BoxCollider>(); });
        o.AddComponent<KinematicControllerExtension>();
    });
    StepFrames(2);
    auto& pool = *body->GetComponent<CustomizableBlockbaseColliderSystem>();
    ASSERT_EQ(pool.GlobalCheckpoints().size(), 2u);
    EXPECT_EQ(pool.GlobalCheckpoints()[0], base + glm::ivec3(0, 0, 2));
    EXPECT_EQ(pool.UsedBoxes(), 1) << "the block once, though two points fall in it";
    EXPECT_EQ(pool.ColliderHolder()->Layer(), BlockbaseColliderSystem::BLOCK_COLLISION_LAYER);

    // Only the rotation changes, so this fails if the pool refreshes just when the body enters
    // another cell. The first point moves to x = 4790.5 + 2 = 4792.5, where there is no block, and
    // the box must be given up.
    body->GetTransform().SetRotation(EulerToQuat({0.0f, 90.0f, 0.0f})); // ahead is now +x
    StepFrames(2);
    EXPECT_EQ(pool.GlobalCheckpoints()[0], base + glm::ivec3(2, 0, 0));
    EXPECT_EQ(pool.UsedBoxes(), 0) << "in the same cell, turned toward air";

    const auto& extension = *body->GetComponent<KinematicControllerExtension>();
    EXPECT_EQ(extension.Body().Get(), body->GetComponent<Rigidbody>());
    EXPECT_EQ(extension.Box().Get(), body->FindChild("Shell")->GetComponent<BoxCollider>());
}

TEST_F(VehicleDriving, TheDestroyOfferAsksFirstAndOnlyAYesRemovesTheVehicle)
{
    const Ref<ConfirmPopup> confirm = ConfirmPopup::Create();
    const VehicleCatalogue::Vehicle& buggy = VehicleCatalogue::Vehicles().front();
    Ref<SceneObject> car = SceneObject::Instantiate(VehicleCatalogue::Template(buggy), {}, "Car");
    car->GetTransform().SetPosition(Feet() + glm::vec3(2.0f, 0.0f, 0.0f));
    StepFrames(2);
    VehicleVariant& vehicle = *car->GetComponent<VehicleVariant>();
    ASSERT_EQ(ConfirmPopup::Instance().Get(), confirm.Get()) << "known before it first shows";
    vehicle.Action(1);
    ASSERT_TRUE(confirm->IsShown()) << "asked first";
    confirm->OnConfirm(false);
    // Frames pass before the check so that a removal put off to a later frame would show here.
    StepFrames(2);
    EXPECT_TRUE(car) << "no keeps it";
    vehicle.Action(1);
    ASSERT_TRUE(confirm->IsShown());
    // After this answer the vehicle reference points into a destroyed object. Only the car handle
    // may still be used, and it tests false once its object is gone.
    confirm->OnConfirm(true);
    StepFrames(2);
    EXPECT_FALSE(car) << "yes destroys it";
}

} // namespace
} // namespace palomir
