/*
 * These tests drop, push, teleport and cast against rigid bodies in a live physics scene, checking
 * that the simulated body and its transform stay in agreement. A test builds objects with Box,
 * Crate or SceneObject::Create, advances time with StepFrames or AdvanceSeconds, and then reads
 * positions, velocities or query hits. Frames and physics steps run at different rates, 60 frames
 * against 50 steps a second, so expected values are worked out from steps and carry a tolerance.
 * The sleep tests first wait until a body is at rest, because a body still awake would prove
 * nothing about being woken.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Bodies : public PhysicsScene {
protected:
    // The body is captured inside the setup callback, so this relies on Create having run the
    // callback before it returns. The collider keeps its default size, a unit cube: a crate on a
    // floor at y = 0 rests with its centre at 0.5.
    static Rigidbody& Crate(glm::vec3 position, bool kinematic = false)
    {
        Rigidbody* body = nullptr;
        SceneObject::Create("crate", {}, [&](SceneObject& s) {
            s.GetTransform().SetPosition(position);
            s.AddComponent<BoxCollider>();
            body = &s.AddComponent<Rigidbody>();
            body->SetKinematic(kinematic);
        });
        return *body;
    }
};

// The tolerance leaves room for stepped integration. If velocity is updated before position, 50
// steps drop 9.81 * 0.0004 * 1275 = 5.0 units instead of the 4.9 of the exact formula, which is
// still within 0.15.
TEST_F(Bodies, ASimulatedBodyFallsAndItsTransformFollows)
{
    auto& body = Crate({0, 10, 0});
    StepFrames(60); // one second: 50 steps of 0.02 s
    const float y = body.GetTransform().Position().y;
    // Free fall from rest for one second drops about 4.9 units.
    EXPECT_NEAR(y, 10.0f - 4.9f, 0.15f);
    EXPECT_NEAR(body.Velocity().y, -9.81f, 0.3f);
    EXPECT_NEAR(body.Position().y, y, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyHoldsStillUntilSwitchedAndThenFalls)
{
    auto& body = Crate({0, 10, 0}, true);
    StepFrames(30);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 10.0f);
    body.SetKinematic(false);
    StepFrames(30);
    // Half a second of free fall is about 1.2 units, so the crate should be near 8.8, well under
    // the bound.
    EXPECT_LT(body.GetTransform().Position().y, 9.0f);
    const float parked = body.GetTransform().Position().y;
    body.SetKinematic(true);
    StepFrames(30);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, parked);
    // The crate was falling when it was switched, so the speed it had gained must be dropped, not
    // kept for later.
    EXPECT_EQ(body.Velocity(), glm::vec3(0.0f));
}

// Each push adds 4 / 2 * 0.02 = 0.04 to the speed. Fifty of them give 2.0 and sixty, one a frame,
// would give 2.4, so the bounds hold whichever way frames and steps line up.
TEST_F(Bodies, AContinuousForceAcceleratesByItsSizeOverMass)
{
    auto& body = Crate({0, 0, 0});
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    // A component would push every step; 50 steps of 4 N on 2 kg give 2 m/s^2 for a second.
    for (int i = 0; i < 60; ++i) {
        body.AddForce({4, 0, 0});
        StepFrames(1);
    }
    EXPECT_GT(body.Velocity().x, 1.9f);
    EXPECT_LT(body.Velocity().x, 2.5f);

    body.SetVelocity({0, 0, 3});
    EXPECT_EQ(body.Velocity(), glm::vec3(0, 0, 3));
    // No step runs between these calls and the checks, so both modes must act at once.
    // VelocityChange ignores the mass, 3 - 1 = 2, while Impulse divides by it, 2 - 2 / 2 = 1.
    body.AddForce({0, 0, -1}, ForceMode::VelocityChange);
    EXPECT_NEAR(body.Velocity().z, 2.0f, 1e-5f);
    body.AddForce({0, 0, -2}, ForceMode::Impulse);
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);
}

TEST_F(Bodies, SettingTheTransformTeleportsASimulatedBody)
{
    auto& body = Crate({0, 0, 0});
    body.SetUseGravity(false);
    StepFrames(2);
    body.GetTransform().SetPosition({7, 1, 0});
    // The ray is cast before any step, so queries must already see the collider at its new place.
    EXPECT_TRUE(Physics::Raycast({7, 5, 0}, {0, -1, 0}, 10));
    // Stepping must not write the old pose back over the transform. With gravity off and no
    // velocity, x has no other reason to change.
    StepFrames(2);
    EXPECT_NEAR(body.GetTransform().Position().x, 7.0f, 1e-4f);
}

TEST_F(Bodies, AKinematicBodyMovedByItsTransformPushesASimulatedOne)
{
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& pusher = Crate({-2, 0.5f, 0}, true);
    auto& crate = Crate({0, 0.5f, 0});
    for (int i = 0; i < 60; ++i) {
        // The pusher goes from x = -2 to 0.95 in steps of 0.05 and touches the crate at x = -1,
        // where the two unit boxes meet. Its leading face ends at 1.45, so a crate that is really
        // pushed ends far beyond 0.5.
        pusher.GetTransform().SetPosition({-2 + i * 0.05f, 0.5f, 0});
        StepFrames(1);
    }
    EXPECT_GT(crate.GetTransform().Position().x, 0.5f);
}

TEST_F(Bodies, ABodyRestingOnAReplacedMeshStaysOnTheNewMeshAndFallsWhenItGoes)
{
    // A 4 x 4 floor at y = 0, rebuilt the way a chunk rebuilds its collision mesh.
    auto floor = [](float y) {
        std::vector<glm::vec3> vertices{{-2, y, -2}, {2, y, -2}, {2, y, 2}, {-2, y, 2}};
        // Both triangles are wound so that their normals point up, towards the crate.
        std::vector<uint32_t> indices{0, 3, 2, 2, 1, 0};
        return std::make_pair(vertices, indices);
    };
    MeshCollider* mesh = nullptr;
    SceneObject::Create("chunk", {}, [&](SceneObject& s) {
        mesh = &s.AddComponent<MeshCollider>();
        auto [v, i] = floor(0.0f);
        mesh->SetMesh(std::move(v), std::move(i));
    });
    auto& crate = Crate({0, 0.6f, 0});
    AdvanceSeconds(3.0);
    ASSERT_TRUE(crate.IsSleeping() || std::abs(crate.Velocity().y) < 0.01f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);

    // The same floor again: swapping the mesh under a resting crate must neither drop it nor throw
    // it up.
    auto [v, i] = floor(0.0f);
    mesh->SetMesh(std::move(v), std::move(i));
    AdvanceSeconds(1.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.05f);

    // The floor is now one unit lower, so the crate has to notice the loss of its support and land
    // at -1 + 0.5 = -0.5. The fall takes about 0.45 s, which leaves a second to settle.
    auto [lower, lowerIndices] = floor(-1.0f);
    mesh->SetMesh(std::move(lower), std::move(lowerIndices));
    AdvanceSeconds(1.5);
    EXPECT_NEAR(crate.GetTransform().Position().y, -0.5f, 0.05f);

    mesh->Clear();
    AdvanceSeconds(0.5);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

TEST_F(Bodies, ABodyAsleepOnABoxFallsWhenTheBoxMovesOrGoes)
{
    auto& block = Box("block", {0, -0.5f, 0}, {2, 1, 2});
    auto& crate = Crate({0, 0.5f, 0});
    AdvanceSeconds(3.0);
    ASSERT_TRUE(crate.IsSleeping());

    // The block's position is its centre, so its top goes from 0 to -1 and the crate should come
    // to rest at -0.5.
    block.GetTransform().SetPosition({0, -1.5f, 0});
    AdvanceSeconds(1.0);
    EXPECT_NEAR(crate.GetTransform().Position().y, -0.5f, 0.05f);

    // The crate woke to fall, so it needs time to fall asleep again before the second half can
    // test waking.
    AdvanceSeconds(3.0);
    ASSERT_TRUE(crate.IsSleeping());
    block.GetComponent<BoxCollider>()->SetEnabled(false);
    AdvanceSeconds(0.5);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

// A centre of mass at the origin would lie outside the collider's footprint, x from 1.5 to 2.5,
// and the cart would tip over.
TEST_F(Bodies, ABodyBalancesOnItsCollidersNotOnItsOrigin)
{
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    // The object's origin hangs two units beside the only collider, over empty ground.
    Ref<SceneObject> cart = SceneObject::Create("cart", {}, [](SceneObject& s) {
        s.GetTransform().SetPosition({0, 0.5f, 0});
        s.AddComponent<BoxCollider>().SetCenter({2, 0, 0});
        s.AddComponent<Rigidbody>();
    });
    AdvanceSeconds(2.0);
    const glm::vec3 euler = cart->GetTransform().EulerAngles();
    // Euler angles may come back just under 360 for a slight backward tilt: 359.5 counts as 0.5.
    const auto tilt = [](float degrees) { return std::min(degrees, 360.0f - degrees); };
    EXPECT_LT(tilt(euler.x), 1.0f);
    EXPECT_LT(tilt(euler.z), 1.0f);
    EXPECT_NEAR(cart->GetTransform().Position().y, 0.5f, 0.02f);
    // Position reports the object's origin, near x = 0, and not the centre of mass near x = 2.
    EXPECT_NEAR(cart->GetComponent<Rigidbody>()->Position().x, 0.0f, 0.02f);
}

TEST_F(Bodies, ABoxCastFromABodysOwnColliderFindsTheGroundJustBelow)
{
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    Ref<SceneObject> cart = SceneObject::Create("cart", {}, [](SceneObject& s) {
        s.GetTransform().SetPosition({0, 0.5f, 0});
        s.AddComponent<BoxCollider>().SetSize({2, 1, 4});
        s.AddComponent<Rigidbody>();
    });
    AdvanceSeconds(1.0);
    // The cast starts inside the cart's own box, which it skips, a hair above the ground.
    const glm::vec3 center = cart->GetTransform().Position() + glm::vec3(0, 0.01f, 0);
    // The extents are half the collider's size and {1, 0, 0, 0} is the identity rotation, w first.
    // The cast box starts 0.01 above the ground and reaches 0.02, so it should hit after about
    // 0.01.
    const RaycastHit ground =
        HitOf(Physics::BoxCast(center, {1, 0.5f, 2}, {0, -1, 0}, {1, 0, 0, 0}, 0.02f));
    EXPECT_EQ(ground.collider->Owner().Name(), "ground");
    EXPECT_NEAR(ground.distance, 0.01f, 0.005f);
    // Lifted out of reach, the same cast finds nothing, and the overlap sees only the cart.
    cart->GetComponent<Rigidbody>()->SetKinematic(true);
    cart->GetTransform().SetPosition({0, 1.0f, 0});
    EXPECT_FALSE(Physics::BoxCast(cart->GetTransform().Position(), {1, 0.5f, 2}, {0, -1, 0},
                                  {1, 0, 0, 0}, 0.02f));
    EXPECT_EQ(Physics::OverlapBox(cart->GetTransform().Position(), {1, 0.5f, 2}).size(), 1u);
}

TEST_F(Bodies, GravityChangesReachBodiesAlreadyAsleep)
{
    Box("ground", {0, -0.5f, 0}, {40, 1, 40});
    auto& crate = Crate({0, 0.5f, 0});
    AdvanceSeconds(3.0);
    ASSERT_TRUE(crate.IsSleeping());
    Physics::SetGravity({0, 9.81f, 0});
    AdvanceSeconds(0.5);
    // Half a second of upward pull lifts the crate about 1.2 units from 0.5; one left asleep would
    // stay where it was.
    EXPECT_GT(crate.GetTransform().Position().y, 1.0f);
}

// The pane spans x = 4.95 to 5.05. Checked only at the end of each step, the pellet would be at 4
// and then at 8 and never touch it.
TEST_F(Bodies, AFastSmallBodyDoesNotPassThroughAThinWall)
{
    Box("pane", {5, 0, 0}, {0.1f, 4, 4});
    Ref<SceneObject> pellet = SceneObject::Create("pellet", {}, [](SceneObject& s) {
        s.AddComponent<SphereCollider>().SetRadius(0.05f);
        auto& body = s.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({200, 0, 0}); // four units a step
    });
    AdvanceSeconds(0.5);
    EXPECT_LT(pellet->GetTransform().Position().x, 5.0f);
}

TEST_F(Bodies, AMeshWithIndicesPastItsVerticesIsRefusedAndLogged)
{
    ExpectErrors(1);
    MeshCollider* mesh = nullptr;
    SceneObject::Create("bad", {}, [&](SceneObject& s) { mesh = &s.AddComponent<MeshCollider>(); });
    // Three vertices allow indices 0 to 2, so the 3 is out of range. The ray below passes through
    // the triangle the vertices would form, so it would hit if any geometry had been built.
    mesh->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    EXPECT_EQ(mesh->TriangleCount(), 0);
    EXPECT_FALSE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
}

TEST_F(Bodies, CollidersOnChildrenMoveWithTheBody)
{
    Ref<SceneObject> root = SceneObject::Create("cart", {}, [](SceneObject& s) {
        s.GetTransform().SetPosition({0, 5, 0});
        s.AddComponent<Rigidbody>().SetUseGravity(false);
    });
    SceneObject::Create("nose", root, [](SceneObject& s) {
        s.GetTransform().SetLocalPosition({0, 0, 2});
        s.AddComponent<BoxCollider>();
    });
    root->GetComponent<Rigidbody>()->SetVelocity({3, 0, 0});
    StepFrames(60);
    // After a second the cart is near x = 3. A nose left behind at x = 0 would be missed by this
    // ray, and the hit has to name the child as the collider's owner but the root's body as its
    // rigidbody.
    const RaycastHit hit =
        HitOf(Physics::Raycast({root->GetTransform().Position().x, 10, 2}, {0, -1, 0}, 20));
    EXPECT_EQ(hit.collider->Owner().Name(), "nose");
    EXPECT_TRUE(hit.rigidbody == Ref<Rigidbody>(root->GetComponent<Rigidbody>()));
}

} // namespace
} // namespace palomir
