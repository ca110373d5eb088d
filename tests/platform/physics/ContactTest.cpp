/*
 * Checks which contact callbacks objects receive, and in what order, as colliders meet, stay
 * together and part. A ContactLog on an object records callbacks as strings while frames advance,
 * and the tests compare those records afterwards. Contact starts and ends by moving a transform,
 * walking a capsule, disabling a collider or simulating a body.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Contacts : public PhysicsScene {};

// Collapses runs of equal neighbours, so the number of stay events does not matter: enter, stay,
// stay, exit becomes enter, stay, exit. A repeat after something else is kept, so a second enter
// would still show.
std::vector<std::string> Distinct(const std::vector<std::string>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events) {
        if (out.empty() || out.back() != e) {
            out.push_back(e);
        }
    }
    return out;
}

TEST_F(Contacts, ATriggerSeesAColliderMovedByItsTransformEnterStayAndLeave)
{
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& zoneLog = zone.AddComponent<ContactLog>();
    auto& crate = Box("crate", {5, 0, 0}, {1, 1, 1});
    auto& crateLog = crate.AddComponent<ContactLog>();

    // The crate spans 4.5 to 5.5 and the zone ends at 1, so these frames must log nothing.
    StepFrames(3);
    EXPECT_TRUE(zoneLog.events.empty());

    crate.GetTransform().SetPosition({0.5f, 0, 0});
    StepFrames(6);
    crate.GetTransform().SetPosition({5, 0, 0});
    StepFrames(3);

    const std::vector<std::string> expected{"enter:crate", "stay:crate", "exit:crate"};
    EXPECT_EQ(Distinct(zoneLog.events), expected);
    EXPECT_EQ(zoneLog.Count("enter:crate"), 1);
    // Looser than the six frames spent inside, since not every frame has to give a stay.
    EXPECT_GE(zoneLog.Count("stay:crate"), 3);
    const std::vector<std::string> mirrored{"enter:zone", "stay:zone", "exit:zone"};
    EXPECT_EQ(Distinct(crateLog.events), mirrored);
}

TEST_F(Contacts, ATriggerSeesTheCapsuleWalkThroughIt)
{
    Box("floor", {0, -0.5f, 0}, {40, 1, 40});
    auto& zone = Box("zone", {3, 1, 0}, {1, 2, 4}, 0, true);
    auto& log = zone.AddComponent<ContactLog>();
    auto& capsule = Capsule("walker", {0, 0, 0});

    // Walks at 5 units a second across the zone, moving in small parts several times a frame.
    for (int step = 0; step < 90; ++step) {
        // The capsule touches the zone from x = 2.2 to 3.8, about 20 frames at 0.08 a frame. Two
        // moves within a frame must not split that into several contacts.
        capsule.Move({0.04f, -0.01f, 0});
        capsule.Move({0.04f, -0.01f, 0});
        StepFrames(1);
    }
    EXPECT_GT(capsule.GetTransform().Position().x, 6.0f);
    EXPECT_EQ(Distinct(log.events),
              (std::vector<std::string>{"enter:walker", "stay:walker", "exit:walker"}));
}

TEST_F(Contacts, DisablingAColliderInsideATriggerEndsTheContact)
{
    auto& zone = Box("zone", {0, 0, 0}, {2, 2, 2}, 0, true);
    auto& log = zone.AddComponent<ContactLog>();
    auto& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    StepFrames(4);
    // Nothing moves here, so the exit has to come from the disabling itself.
    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    StepFrames(4);
    EXPECT_EQ(log.Count("enter:crate"), 1);
    EXPECT_EQ(log.Count("exit:crate"), 1);
    ASSERT_FALSE(log.events.empty());
    EXPECT_EQ(log.events.back(), "exit:crate");
}

TEST_F(Contacts, AFallingBodyReportsHittingAndLeavingTheGround)
{
    auto& ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundLog = ground.AddComponent<ContactLog>();
    Ref<SceneObject> ball = SceneObject::Create("ball", {}, [](SceneObject& s) {
        s.GetTransform().SetPosition({0, 2, 0});
        s.AddComponent<SphereCollider>().SetRadius(0.5f);
        s.AddComponent<Rigidbody>();
        s.AddComponent<ContactLog>();
    });
    auto& ballLog = *ball->GetComponent<ContactLog>();

    AdvanceSeconds(1.5);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f, 0.05f);
    EXPECT_EQ(ballLog.Count("hit:ground"), 1);
    EXPECT_GE(ballLog.Count("touch:ground"), 1);
    EXPECT_EQ(groundLog.Count("hit:ball"), 1);
    ASSERT_FALSE(ballLog.collisions.empty());
    // The log stores a collision only on enter, so the first entry is the landing.
    const Collision& hit = ballLog.collisions.front();
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts.front().normal.y, 0.9f); // from the ground toward the ball
    EXPECT_LT(hit.relativeVelocity.y, -3.0f);       // it was falling onto the ground

    // Throws the resting ball upward so that it leaves the ground, which should end the contact
    // once.
    ball->GetComponent<Rigidbody>()->SetVelocity({0, 8, 0});
    StepFrames(20);
    EXPECT_EQ(ballLog.Count("part:ground"), 1);
}

} // namespace
} // namespace palomir
