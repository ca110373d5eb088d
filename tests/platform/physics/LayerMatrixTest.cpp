/*
 * Checks that the layer collision matrix governs simulated bodies, triggers and the capsule
 * controller alike. Tests switch off a pair of layers, observe what passes through, and in some
 * cases switch it back or change an object's layer to see the new rule take effect. The matrix is
 * reached through static calls, so a changed pair outlives the scene until the fixture restores
 * it.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

constexpr int WORLD = 10;
constexpr int GHOSTS = 12;
constexpr int PICKUPS = 13;

class LayerMatrix : public PhysicsScene {
protected:
    // Runs even after a failed assertion, so later tests find these pairs meeting again. A test
    // that switches off another pair needs it restored here too.
    void TearDown() override
    {
        Physics::SetLayersCollide(GHOSTS, WORLD, true);
        Physics::SetLayersCollide(GHOSTS, PICKUPS, true);
        PhysicsScene::TearDown();
    }

    /// A simulated crate on `layer`, dropped from `height` over the origin.
    static SceneObject& Crate(int layer, float height)
    {
        SceneObject& crate = Box("crate", {0.0f, height, 0.0f}, {1, 1, 1}, layer);
        crate.AddComponent<Rigidbody>();
        return crate;
    }
};

TEST_F(LayerMatrix, PairsMeetBothWaysAndEveryPairMeetsAtStart)
{
    EXPECT_TRUE(Physics::LayersCollide(GHOSTS, WORLD));
    EXPECT_EQ(Physics::LayerCollisionMask(GHOSTS), Physics::ALL_LAYERS);
    Physics::SetLayersCollide(GHOSTS, WORLD, false);
    EXPECT_FALSE(Physics::LayersCollide(WORLD, GHOSTS));
    // One call clears a bit on both sides: bit 12 in the mask of layer 10, and bit 10 in the mask
    // of layer 12.
    EXPECT_EQ(Physics::LayerCollisionMask(WORLD), Physics::ALL_LAYERS & ~(1u << GHOSTS));
    EXPECT_EQ(Physics::LayerCollisionMask(GHOSTS), Physics::ALL_LAYERS & ~(1u << WORLD));
    // Layers run from 0 to 31, one per mask bit. Numbers just outside that range meet nothing.
    EXPECT_FALSE(Physics::LayersCollide(-1, WORLD));
    EXPECT_FALSE(Physics::LayersCollide(WORLD, 32));
}

TEST_F(LayerMatrix, ABodyFallsThroughALayerItDoesNotMeetAndLandsOnOneItDoes)
{
    Physics::SetLayersCollide(GHOSTS, WORLD, false);
    Box("floor", {0.0f, -0.5f, 0.0f}, {20, 1, 20}, WORLD);
    SceneObject& ghost = Crate(GHOSTS, 2.0f);
    AdvanceSeconds(1.5);
    EXPECT_LT(ghost.GetTransform().Position().y, -2.0f) << "fell through the floor";

    SceneObject& solid = Crate(0, 2.0f);
    AdvanceSeconds(1.5);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";

    // The body changes layer and is caught: the matrix is read again.
    ghost.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
    ghost.GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
    ghost.SetLayer(0);
    AdvanceSeconds(1.5);
    EXPECT_NEAR(ghost.GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(LayerMatrix, TriggersFireOnlyBetweenLayersThatMeet)
{
    Physics::SetLayersCollide(GHOSTS, PICKUPS, false);
    SceneObject& coin = Box("coin", {0, 0, 0}, {1, 1, 1}, PICKUPS, true);
    auto& log = coin.AddComponent<ContactLog>();
    Box("ghost", {0.2f, 0, 0}, {1, 1, 1}, GHOSTS);
    Box("walker", {-0.2f, 0, 0}, {1, 1, 1}, 0);
    StepFrames(3);
    EXPECT_EQ(log.Count("enter:ghost"), 0);
    EXPECT_EQ(log.Count("enter:walker"), 1);
    // Neither box moves, so the enter event must come from the changed matrix alone.
    Physics::SetLayersCollide(GHOSTS, PICKUPS, true);
    StepFrames(3);
    EXPECT_EQ(log.Count("enter:ghost"), 1);
}

TEST_F(LayerMatrix, TheCapsuleIsStoppedOnlyByLayersInItsMaskThatItsLayerMeets)
{
    Box("floor", {0.0f, -0.5f, 0.0f}, {40, 1, 40}, WORLD);
    Box("glass", {2.0f, 1.0f, 0.0f}, {0.2f, 2.0f, 4.0f}, PICKUPS);
    CharacterController& walker = Capsule("walker", {0, 0, 0});
    walker.Owner().SetLayer(GHOSTS);
    // Starts each run from the same place, so the three results compare. Unhindered, 30 moves of
    // 0.2 reach x = 6; the glass has its near face at 1.9.
    auto walk = [&] {
        walker.GetTransform().SetPosition({0, 0, 0});
        for (int i = 0; i < 30; ++i) {
            walker.Move({0.2f, -0.05f, 0.0f});
            StepFrames(1);
        }
        return walker.GetTransform().Position();
    };
    EXPECT_LT(walk().x, 2.0f) << "the glass stops it";
    walker.SetLayerMask(Physics::ALL_LAYERS & ~(1u << PICKUPS));
    EXPECT_GT(walk().x, 4.0f) << "its mask leaves the glass out";
    walker.SetLayerMask(Physics::ALL_LAYERS);
    // The mask is full again, so this run depends on the matrix alone. The floor is on another
    // layer and must still hold the capsule up.
    Physics::SetLayersCollide(GHOSTS, PICKUPS, false);
    const glm::vec3 through = walk();
    EXPECT_GT(through.x, 4.0f) << "its layer does not meet the glass";
    EXPECT_NEAR(through.y, 0.0f, 0.05f) << "and it still stands on the floor";
}

} // namespace
} // namespace palomir
