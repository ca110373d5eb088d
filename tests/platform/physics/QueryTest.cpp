/*
 * Checks rays, lines, shape casts, overlaps and point tests against small sets of colliders. Each
 * test places a few boxes, spheres or meshes, queries them at once without advancing a frame, and
 * compares the nearest hit or the number of overlaps with values worked out from the geometry.
 * Filtering by layer and trigger, starting inside a collider, back faces and changes made just
 * before a query are covered.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

namespace palomir {
namespace {

class Queries : public PhysicsScene {};

constexpr int GROUND = 10;
constexpr int WATER = 4;

// One row of the filter table: a mask and trigger choice, with the object that each kind of cast
// should then find first.
struct MaskCase {
    const char* what;
    uint32_t mask;
    TriggerQuery triggers;
    const char* expected; // nearest object found along +x, or "" for none
};

// Along +x from the origin: a trigger at x = 2, a box on layer 4 at x = 4, a ground box at x = 6.
TEST_F(Queries, EveryCastHonoursLayerMaskAndTriggerChoice)
{
    Box("zone", {2, 0, 0}, {1, 1, 1}, GROUND, true);
    Box("pool", {4, 0, 0}, {1, 1, 1}, WATER);
    Box("ground", {6, 0, 0}, {1, 1, 1}, GROUND);

    // The zone shares the ground's layer, so the ground mask finds the zone or the ground
    // depending on the trigger choice. The last row uses a layer that holds no object.
    const MaskCase cases[] = {
        {"all layers", Physics::ALL_LAYERS, TriggerQuery::Ignore, "pool"},
        {"all layers with triggers", Physics::ALL_LAYERS, TriggerQuery::Hit, "zone"},
        {"ground only", 1u << GROUND, TriggerQuery::Ignore, "ground"},
        {"ground with triggers", 1u << GROUND, TriggerQuery::Hit, "zone"},
        {"water only", 1u << WATER, TriggerQuery::Hit, "pool"},
        {"nothing", 1u << 20, TriggerQuery::Hit, ""},
    };
    const glm::vec3 along{1, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives a miss a name as well, so that hits and misses go through the same comparison.
        auto name = [](const std::optional<RaycastHit>& hit) {
            return hit ? hit.value().collider->Owner().Name() : std::string();
        };
        EXPECT_EQ(name(Physics::Raycast({0, 0, 0}, along, 100, c.mask, c.triggers)), c.expected);
        EXPECT_EQ(name(Physics::Linecast({0, 0, 0}, {10, 0, 0}, c.mask, c.triggers)), c.expected);
        EXPECT_EQ(name(Physics::SphereCast({0, 0, 0}, 0.2f, along, 100, c.mask, c.triggers)),
                  c.expected);
        // The rotation is written w first, so {1, 0, 0, 0} means unturned.
        EXPECT_EQ(name(Physics::BoxCast({0, 0, 0}, {0.2f, 0.2f, 0.2f}, along, {1, 0, 0, 0}, 100,
                                        c.mask, c.triggers)),
                  c.expected);
        // The size is given as half extents: 2.6 around x = 4 spans 1.4 to 6.6 and touches all
        // three objects.
        const auto overlaps =
            Physics::OverlapBox({4, 0, 0}, {2.6f, 0.1f, 0.1f}, {1, 0, 0, 0}, c.mask, c.triggers);
        // An overlap has no nearest object, so the row can only tell whether anything should be
        // found.
        const bool found = std::string(c.expected).empty() ? overlaps.empty() : !overlaps.empty();
        EXPECT_TRUE(found);
    }
}

TEST_F(Queries, HitsReportWhereAndHowFar)
{
    Box("wall", {5, 0, 0}, {2, 4, 4});

    // The direction is two units long on purpose. The distance must still come out as 4 world
    // units, not as 2 multiples of the direction.
    const RaycastHit ray = HitOf(Physics::Raycast({0, 0.5f, 0}, {2, 0, 0}));
    EXPECT_NEAR(ray.distance, 4.0f, 1e-3f);
    EXPECT_NEAR(ray.point.x, 4.0f, 1e-3f);
    EXPECT_NEAR(ray.normal.x, -1.0f, 1e-4f);

    const RaycastHit sphere = HitOf(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}));
    // This is how far the sphere's centre travels: the face at 4 less the radius of 0.5. The
    // contact point itself lies on the face.
    EXPECT_NEAR(sphere.distance, 3.5f, 1e-3f);
    EXPECT_NEAR(sphere.point.x, 4.0f, 1e-3f);

    // Just short of the face at 4, so the length limit is what prevents a hit. A direction of zero
    // length, tested next, hits nothing either.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 3.9f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {3.9f, 0, 0}));
}

TEST_F(Queries, ARayOrCastSkipsTheColliderItStartsIn)
{
    Box("room", {0, 0, 0}, {2, 2, 2});
    Box("far", {5, 0, 0}, {1, 1, 1});

    const RaycastHit ray = HitOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(ray.collider->Owner().Name(), "far");
    // The list form leaves out the enclosing box too, so only the far one is counted.
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}).size(), 1u);

    const RaycastHit sphere = HitOf(Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}));
    EXPECT_EQ(sphere.collider->Owner().Name(), "far");

    // From outside, the same box is hit.
    const RaycastHit outside = HitOf(Physics::Raycast({-5, 0, 0}, {1, 0, 0}));
    EXPECT_EQ(outside.collider->Owner().Name(), "room");
}

TEST_F(Queries, ARayPassesOutOfTheBackOfAMesh)
{
    // A unit floor quad at y = 0 facing up.
    SceneObject::Create("floor", {}, [](SceneObject& s) {
        // The index order makes both triangles face +y, which decides which side a ray can hit.
        s.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}},
                                               {0, 3, 2, 2, 1, 0});
    });
    const RaycastHit down = HitOf(Physics::Raycast({0.5f, 1, 0.5f}, {0, -1, 0}));
    EXPECT_NEAR(down.distance, 1.0f, 1e-4f);
    EXPECT_NEAR(down.normal.y, 1.0f, 1e-4f);
    EXPECT_GE(down.triangleIndex, 0);
    // Coming from below, the ray meets the back of the quad and goes through.
    EXPECT_FALSE(Physics::Raycast({0.5f, -1, 0.5f}, {0, 1, 0}));
}

TEST_F(Queries, RaysFindTheRightFaceOfALargeMesh)
{
    // Floors at heights (x + z) mod 4 over 16 x 16 cells, as a chunk's top faces.
    auto height = [](int x, int z) { return float((x + z) % 4); };
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            const float h = height(x, z);
            const auto o = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(),
                            {{x, h, z}, {x + 1, h, z}, {x + 1, h, z + 1}, {x, h, z + 1}});
            indices.insert(indices.end(), {o, o + 3, o + 2, o + 2, o + 1, o});
        }
    }
    SceneObject::Create("chunk", {}, [&](SceneObject& s) {
        s.GetTransform().SetPosition({4800, 0, 4800});
        s.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
    });
    for (int x = 0; x < 16; x += 3) {
        for (int z = 0; z < 16; z += 5) {
            const RaycastHit hit =
                HitOf(Physics::Raycast({4800.5f + x, 10, 4800.5f + z}, {0, -1, 0}, 20));
            EXPECT_NEAR(hit.point.y, height(x, z), 1e-3f) << x << ", " << z;
            // Triangles are added two per cell with z running fastest, so halving the index gives
            // the cell and accepts either triangle. For x = 3 and z = 5 that is cell 53, from
            // triangle 106 or 107.
            EXPECT_EQ(hit.triangleIndex / 2, x * 16 + z);
        }
    }
}

// No frame passes between a change and the query after it, so the query itself must work with
// current transforms, sizes and active states.
TEST_F(Queries, SeeCollidersMadeMovedOrResizedEarlierInTheFrame)
{
    auto& wall = Box("wall", {5, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));

    wall.GetTransform().SetPosition({5, 3, 0});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));

    // Centred at y = 3 with a height of 7, the wall reaches down to -0.5 and blocks the ray again,
    // at 5 - 0.5 = 4.5.
    wall.GetComponent<BoxCollider>()->SetSize({1, 7, 1});
    const RaycastHit hit = HitOf(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    wall.SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1).empty());
}

TEST_F(Queries, OverlapsFindEachColliderOnce)
{
    Box("a", {0, 0, 0}, {1, 1, 1});
    Box("b", {1.2f, 0, 0}, {1, 1, 1});
    Box("c", {10, 0, 0}, {1, 1, 1});
    SceneObject::Create("ball", {}, [](SceneObject& s) {
        s.GetTransform().SetPosition({0, 3, 0});
        s.AddComponent<SphereCollider>().SetRadius(0.5f);
    });

    // The boxes leave a gap from 0.5 to 0.7, and a sphere of 0.5 around 0.6 reaches both.
    EXPECT_EQ(Physics::OverlapSphere({0.6f, 0, 0}, 0.5f).size(), 2u);
    EXPECT_EQ(Physics::OverlapBox({0, 1.5f, 0}, {0.2f, 1.2f, 0.2f}).size(), 2u); // a and ball
    EXPECT_TRUE(Physics::OverlapBox({5, 0, 0}, {1, 1, 1}).empty());
    // Turned 45 degrees, a thin box reaches a corner that it would miss unturned.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    EXPECT_TRUE(Physics::OverlapBox({10, 1.25f, 0}, {1, 0.05f, 0.05f}, {1, 0, 0, 0}).empty());
    // Turned, the lower end of the box lies near (9.89, 0.44), inside the cube whose top is at
    // 0.5. Unturned at this height it would stay above 1.1 and miss.
    EXPECT_EQ(Physics::OverlapBox({10.6f, 1.15f, 0}, {1, 0.05f, 0.05f}, turned).size(), 1u);
}

TEST_F(Queries, ClosestPointAndContainment)
{
    auto& box = Box("box", {2, 0, 0}, {2, 2, 2});
    auto* collider = box.GetComponent<BoxCollider>();
    // The box spans 1 to 3 in x, so the point is pulled back to 3 there, while its y of 0.5 is
    // already within range and stays.
    const glm::vec3 nearest = collider->ClosestPoint({10, 0.5f, 0});
    EXPECT_NEAR(nearest.x, 3.0f, 1e-5f);
    EXPECT_NEAR(nearest.y, 0.5f, 1e-5f);
    EXPECT_TRUE(collider->Contains({2.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(collider->Contains({3.5f, 0, 0}));
}

} // namespace
} // namespace palomir
