#include <gtest/gtest.h>

#include "actors/vehicles/InputDirectionProvider.h"
#include "actors/vehicles/PhysicsBaseMovingModule.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <cmath>

namespace palomir {
namespace {

class VehicleWish : public EngineFixture {};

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
    const auto corner = PhysicsBaseMovingModule::GetChunkNearby({15, 10, 15}, 5);
    EXPECT_EQ(corner.size(), 4u);
    EXPECT_EQ(corner.front(), ChunkCoord(1, 1)) << "the (1, 0, 1) diagonal first";
}

} // namespace
} // namespace palomir
