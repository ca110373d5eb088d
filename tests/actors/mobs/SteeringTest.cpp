/*
 * Checks two steering helpers on capsules in a bare physics scene: looking for a block along the
 * direction of movement, and turning to face it. Both work on a transform and a horizontal
 * movement, and the cases sit on either side of the reach and of the turning time.
 */
#include "actors/mobs/Steering.h"

#include "tests/platform/physics/PhysicsScene.h"
#include "voxel/collision/BlockbaseColliderSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palomir {
namespace {

using Walkers = PhysicsScene;

TEST_F(Walkers, SeeABlockAheadOnlyWithinReachAlongTheMove)
{
    // The capsule's radius is 0.3 and a walker looks half a unit past it.
    const int blocks = BlockbaseColliderSystem::BLOCK_COLLISION_LAYER;
    struct Case {
        const char* what;
        float faceX;
        int layer;
        glm::vec3 velocity;
        bool ahead;
    };
    // The gap is the face's x less the radius of 0.3: 0.4 is within half a unit, 0.6 is not.
    const Case cases[] = {
        {"within reach", 0.7f, blocks, {2, 0, 0}, true},
        {"past reach", 0.9f, blocks, {2, 0, 0}, false},
        {"behind", 0.7f, blocks, {-2, 0, 0}, false},
        {"not a block", 0.7f, 0, {2, 0, 0}, false},
    };
    // Each case stands in a lane of its own, apart from the others.
    float lane = 0.0f;
    for (const Case& c : cases) {
        // The box is one unit wide, so adding 0.5 to its centre puts the near face at faceX.
        Box("block", {c.faceX + 0.5f, 0.5f, lane}, {1, 1, 1}, c.layer);
        CharacterController& capsule = Capsule("walker", {0.0f, 0.0f, lane});
        EXPECT_EQ(Steering::BlockAhead(capsule.GetTransform(), capsule, c.velocity), c.ahead)
            << c.what;
        lane += 10.0f;
    }
}

TEST_F(Walkers, TurnInATenthOfASecondAndPartWayInLess)
{
    const struct {
        float dt;
        float degrees;
    } cases[] = {{0.05f, 45.0f}, {0.1f, 90.0f}, {0.5f, 90.0f}};
    // The turn covers dt / 0.1 of the angle, at most all of it: 0.05 s gives 45 of 90 degrees.
    for (const auto& c : cases) {
        Transform& t = Capsule("walker", {}).GetTransform();
        Steering::TurnTowards(t, {3, 0, 0}, c.dt);
        const glm::vec3 facing = t.Rotation() * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::degrees(std::atan2(facing.x, facing.z)), c.degrees, 0.01f) << c.dt;
        EXPECT_NEAR(facing.y, 0.0f, 1e-5f) << c.dt;
    }
}

} // namespace
} // namespace palomir
