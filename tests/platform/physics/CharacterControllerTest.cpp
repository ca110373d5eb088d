/*
 * Checks how a capsule controller moves against box and mesh colliders: standing, sliding,
 * stepping, landing, stopping and reporting hits. Each test builds its scene through the fixture's
 * helpers, places a capsule by its feet, and then drives it by calling Move directly. No frames
 * are advanced, so positions, flags and hits are read straight after the moves that produced them.
 * Several scenes sit thousands of units from the origin, where rounding in positions is large
 * enough to show up as drift or snagging. Expected positions follow from the 1.8 by 0.3 capsule
 * and the faces of the boxes around it.
 */
#include "tests/platform/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace palomir {
namespace {

// Play happens far from the origin, where single precision is coarsest.
constexpr float FAR = 4800.0f;
// Seconds per step. Speeds are multiplied by it to give the displacement that Move takes.
constexpr float STEP = 0.02f;
// At 0.02 seconds a step this is 1.2 units per move, more than the thickness of a one-unit block.
constexpr float TOP_SPEED = 60.0f;
constexpr float GRAVITY = -19.0f;

// Adds a tiled floor and a gravity-driven step to the shared scene helpers. The floor is made of
// separate boxes on purpose, since the seams between them are part of what is tested.
class Capsules : public PhysicsScene {
protected:
    /// A floor of unit block boxes, their tops at y = `top`, over x and z in [from, to).
    static void BlockFloor(int from, int to, float top)
    {
        for (int x = from; x < to; ++x) {
            for (int z = from; z < to; ++z) {
                // The box is given by its centre, so half a unit is added across and taken off the
                // height: for x = 3 and top = 64 it spans 3 to 4 and 63 to 64.
                Box("block", {x + 0.5f, top - 0.5f, z + 0.5f}, {1, 1, 1});
            }
        }
    }

    /// One step of a walker as the game moves one: its wish across, gravity pressing it down.
    static void Walk(CharacterController& c, glm::vec3 wish, float& fall)
    {
        // On the ground the fall speed restarts at -19 * 0.02 = -0.38 instead of building up,
        // which still presses the capsule down by 0.0076 a step. In the air the same amount is
        // added each step. The caller keeps `fall` between steps, starting from zero.
        fall = c.IsGrounded() ? GRAVITY * STEP : fall + GRAVITY * STEP;
        c.Move(glm::vec3(wish.x, fall, wish.z) * STEP);
    }
};

TEST_F(Capsules, StandsStillFarFromTheOrigin)
{
    BlockFloor(int(FAR) - 2, int(FAR) + 3, 64.0f);
    auto& capsule = Capsule("player", {FAR + 0.5f, 64.0f, FAR + 0.5f});
    float fall = 0.0f;
    // One step settles the capsule before its rest position is taken, so that settling does not
    // count as drift.
    Walk(capsule, {}, fall);
    const glm::vec3 rest = capsule.GetTransform().Position();
    // 250 steps are five seconds. Floats near 4800 are about 0.0005 apart, so the sideways
    // tolerance of 0.001 leaves room for roughly two rounding steps in all, not for one per move.
    for (int i = 0; i < 250; ++i) {
        Walk(capsule, {}, fall);
        ASSERT_TRUE(capsule.IsGrounded()) << "step " << i;
    }
    const glm::vec3 end = capsule.GetTransform().Position();
    EXPECT_NEAR(end.x, rest.x, 1e-3f);
    EXPECT_NEAR(end.z, rest.z, 1e-3f);
    EXPECT_NEAR(end.y, 64.0f, 0.03f);
    // Tighter than the check against the floor: the capsule may rest at a slight gap, but that gap
    // must not grow or shrink.
    EXPECT_NEAR(end.y, rest.y, 2e-3f);
}

TEST_F(Capsules, SlidesAlongAWallOfBoxesWithoutCatchingOnTheSeams)
{
    // Walking 110 steps at 0.1 along x goes from x0 + 1.5 to about x0 + 12.5, which crosses many
    // seams and still ends on the floor, whose edge is at x0 + 14.
    const int x0 = int(FAR) - 6;
    BlockFloor(x0, x0 + 14, 64.0f);
    for (int x = x0; x < x0 + 14; ++x) {
        for (int y = 0; y < 2; ++y) {
            // Two rows reach from 64 to 66, above the capsule's head at 65.8. The near face is at
            // z = x0 + 9.
            Box("wall", {x + 0.5f, 64.5f + y, x0 + 9.5f}, {1, 1, 1});
        }
    }
    auto& capsule = Capsule("player", {x0 + 1.5f, 64.0f, x0 + 8.5f});
    float fall = 0.0f;
    // Into the wall at 45 degrees: only the part along it remains.
    const glm::vec3 wish{5.0f, 0.0f, 5.0f};
    // The capsule's side starts 0.2 from the wall and closes 0.1 a step, so after these steps it
    // is already sliding when the measuring begins.
    for (int i = 0; i < 10; ++i) {
        Walk(capsule, wish, fall);
    }
    float slowest = 1e9f;
    for (int i = 0; i < 100; ++i) {
        const float before = capsule.GetTransform().Position().x;
        Walk(capsule, wish, fall);
        // The smallest advance is kept because one snag on a seam would hardly show in the total
        // distance.
        slowest = std::min(slowest, capsule.GetTransform().Position().x - before);
        ASSERT_TRUE(capsule.IsGrounded()) << "step " << i;
    }
    EXPECT_NEAR(slowest, wish.x * STEP, 0.01f);
    const glm::vec3 end = capsule.GetTransform().Position();
    EXPECT_NEAR(end.z, x0 + 9.0f - 0.3f, 0.03f); // against the wall's face, radius away
    EXPECT_NEAR(end.y, 64.0f, 0.03f);
}

TEST_F(Capsules, DoesNotPassThroughAnythingAtTopSpeed)
{
    BlockFloor(int(FAR) - 2, int(FAR) + 3, 64.0f);
    Box("wall", {FAR + 2.5f, 65.5f, FAR + 0.5f}, {1, 3, 5});
    // The drop is 26 units at 1.2 a move, so about 22 of the 40 moves reach the floor and the rest
    // push against it.
    auto& capsule = Capsule("player", {FAR + 0.5f, 90.0f, FAR + 0.5f});
    // Falling at top speed lands on the one-block floor.
    for (int i = 0; i < 40; ++i) {
        capsule.Move({0, -TOP_SPEED * STEP, 0});
    }
    EXPECT_TRUE(capsule.IsGrounded());
    EXPECT_NEAR(capsule.GetTransform().Position().y, 64.0f, 0.03f);
    // Running at top speed into a wall stops at it.
    for (int i = 0; i < 20; ++i) {
        // The capsule runs into a face at FAR + 2, so its centre should stop one radius short. The
        // moves go on after contact, so the flags read below come from a move that is still
        // pressing on the wall.
        capsule.Move(glm::vec3(TOP_SPEED, GRAVITY, 0) * STEP);
    }
    EXPECT_NEAR(capsule.GetTransform().Position().x, FAR + 2.0f - 0.3f, 0.03f);
    EXPECT_TRUE(Any(capsule.Flags(), CollisionFlags::Sides));
}

TEST_F(Capsules, WalksAcrossAChunkMeshWithoutCatchingOnItsEdges)
{
    // A flat chunk floor of unit quads, two triangles each, as a chunk's collision mesh has it.
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    for (int x = 0; x < 16; ++x) {
        for (int z = 0; z < 16; ++z) {
            // Index of this quad's first vertex. Quads share no vertices, so neighbours meet at
            // equal positions but not at a common index.
            const auto o = static_cast<uint32_t>(vertices.size());
            vertices.insert(vertices.end(),
                            {{x, 64, z}, {x + 1, 64, z}, {x + 1, 64, z + 1}, {x, 64, z + 1}});
            // This winding faces up: going from o to o + 3 to o + 2 runs along +z and then +x,
            // whose cross product is +y. Reversed, the floor would face down.
            indices.insert(indices.end(), {o, o + 3, o + 2, o + 2, o + 1, o});
        }
    }
    SceneObject::Create("chunk", {}, [&](SceneObject& s) {
        // Vertices stay within 0 to 16 and the transform carries the mesh out to FAR, so collision
        // has to work through the object's position.
        s.GetTransform().SetPosition({FAR, 0, FAR});
        s.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(indices));
    });
    auto& capsule = Capsule("player", {FAR + 1.5f, 64.0f, FAR + 1.5f});
    float fall = 0.0f;
    // The path advances 0.08 in x and 0.06 in z each step, so it crosses quad borders in both
    // directions as well as the diagonals inside the quads. After 101 steps it has covered about 8
    // by 6 units and is still on the mesh.
    const glm::vec3 wish{4.0f, 0.0f, 3.0f};
    Walk(capsule, wish, fall);
    for (int i = 0; i < 100; ++i) {
        const glm::vec3 before = capsule.GetTransform().Position();
        Walk(capsule, wish, fall);
        const glm::vec3 moved = capsule.GetTransform().Position() - before;
        ASSERT_TRUE(capsule.IsGrounded()) << "step " << i;
        ASSERT_NEAR(moved.x, wish.x * STEP, 1e-3f) << "step " << i;
        ASSERT_NEAR(moved.z, wish.z * STEP, 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(capsule.GetTransform().Position().y, 64.0f, 0.03f);
}

TEST_F(Capsules, ClimbsAStepButNotABlock)
{
    BlockFloor(-3, 8, 0.0f);
    // The step spans x from 2 to 3 and is 0.2 high; the block spans 5 to 6 and is a full unit
    // high.
    Box("step", {2.5f, 0.1f, 0.5f}, {1, 0.2f, 1});
    Box("block", {5.5f, 0.5f, 0.5f}, {1, 1, 1});
    auto& capsule = Capsule("player", {0.5f, 0, 0.5f});
    float fall = 0.0f;
    // Thirty steps of 0.08 cover at most 2.4 units, so from 0.5 the capsule can get no further
    // than 2.9 and is still over the step.
    for (int i = 0; i < 30; ++i) {
        Walk(capsule, {4, 0, 0}, fall);
    }
    const glm::vec3 onStep = capsule.GetTransform().Position();
    EXPECT_GT(onStep.x, 2.2f);
    EXPECT_LT(onStep.x, 2.9f);
    EXPECT_NEAR(onStep.y, 0.2f, 0.03f);
    // Another 4.8 units of travel would carry it well past the block. It must instead come down
    // off the step and stop at 4.7, with its feet back on the floor.
    for (int i = 0; i < 60; ++i) {
        Walk(capsule, {4, 0, 0}, fall);
    }
    EXPECT_NEAR(capsule.GetTransform().Position().x, 5.0f - 0.3f, 0.03f);
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.0f, 0.03f);
}

TEST_F(Capsules, ReportsWhatItMeetsDuringAMove)
{
    BlockFloor(-2, 3, 0.0f);
    Box("wall", {2.5f, 1, 0.5f}, {1, 2, 5});
    auto& capsule = Capsule("player", {0.5f, 0.0f, 0.5f});
    std::vector<std::string> heard;
    capsule.OnHit().Subscribe(
        [&](const ControllerHit& hit) { heard.push_back(hit.collider->Owner().Name()); });
    // The wall's face is at x = 2, well inside the 3 units asked for, and the slight downward part
    // makes the same move meet the floor too.
    const CollisionFlags flags = capsule.Move({3, -0.01f, 0});
    EXPECT_TRUE(Any(flags, CollisionFlags::Sides));
    EXPECT_TRUE(Any(flags, CollisionFlags::Below));
    EXPECT_FALSE(Any(flags, CollisionFlags::Above));
    ASSERT_FALSE(capsule.Hits().empty());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "wall"), heard.end());
    EXPECT_NE(std::find(heard.begin(), heard.end(), "block"), heard.end());
    // The floor blocks are reported as well, so the wall's hit is looked up by name rather than by
    // its place in the list.
    const auto wallHit =
        std::find_if(capsule.Hits().begin(), capsule.Hits().end(),
                     [](const ControllerHit& h) { return h.collider->Owner().Name() == "wall"; });
    EXPECT_NEAR(wallHit->normal.x, -1.0f, 1e-3f);

    EXPECT_TRUE(Any(capsule.Move({0, 5, 0}), CollisionFlags::None) == false);
}

TEST_F(Capsules, ARiseStopsUnderACeilingAndReportsIt)
{
    BlockFloor(-2, 3, 0.0f);
    Box("ceiling", {0.5f, 3.0f, 0.5f}, {5, 1, 5});
    auto& capsule = Capsule("player", {0.5f, 0.0f, 0.5f});
    const CollisionFlags flags = capsule.Move({0, 5, 0});
    EXPECT_TRUE(Any(flags, CollisionFlags::Above));
    EXPECT_FALSE(Any(flags, CollisionFlags::Below));
    // The ceiling's underside is at 2.5 and the capsule is 1.8 tall.
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.7f, 0.03f);
    // The capsule starts with its feet on the floor, yet rising away from it must not record the
    // floor as a hit.
    ASSERT_EQ(capsule.Hits().size(), 1u);
    EXPECT_EQ(capsule.Hits()[0].collider->Owner().Name(), "ceiling");
    EXPECT_NEAR(capsule.Hits()[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(Capsules, SlidesDownASlopeTooSteepToStandOn)
{
    // A plank tilted 60 degrees: its top faces toward -x and up, and falls away toward -x.
    SceneObject& slope = Box("slope", {0.0f, 0.0f, 0.0f}, {8, 0.2f, 4});
    slope.GetTransform().SetEulerAngles({0, 0, 60});
    auto& capsule = Capsule("player", {0.0f, 1.5f, 0.0f});
    bool metTheSlope = false;
    float lastX = 0.0f;
    for (int i = 0; i < 10; ++i) {
        // The capsule's lower end starts 0.5 from the plank, and each 0.3 drop closes half that
        // amount because the plank's normal has a y of 0.5. The first three moves therefore fall
        // free, which is why the side contact is gathered over the whole loop.
        const CollisionFlags flags = capsule.Move({0, -0.3f, 0});
        EXPECT_FALSE(Any(flags, CollisionFlags::Below)) << "move " << i;
        EXPECT_FALSE(capsule.IsGrounded()) << "move " << i;
        const float x = capsule.GetTransform().Position().x;
        EXPECT_LE(x, lastX + 1e-4f) << "move " << i;
        lastX = x;
        metTheSlope = metTheSlope || Any(flags, CollisionFlags::Sides);
    }
    EXPECT_TRUE(metTheSlope);
    EXPECT_LT(lastX, -0.5f);
}

TEST_F(Capsules, StaysUprightWhateverItsObjectsTurn)
{
    BlockFloor(-2, 3, 0.0f);
    auto& capsule = Capsule("player", {0.5f, 0.5f, 0.5f});
    // A quarter turn about x would lay the capsule flat if the controller followed its object. The
    // top of its bounds at 1.8 shows that it still stands at full height.
    capsule.GetTransform().SetEulerAngles({90, 30, 0});
    for (int i = 0; i < 10; ++i) {
        capsule.Move({0, -0.2f, 0});
    }
    EXPECT_TRUE(capsule.IsGrounded());
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.0f, 0.03f);
    EXPECT_NEAR(capsule.BoundsMax().y, 1.8f, 0.03f);
}

TEST_F(Capsules, TakesASetPositionAndLeavesWhatItWasPutInto)
{
    BlockFloor(-2, 3, 0.0f);
    auto& capsule = Capsule("player", {0.5f, 0.0f, 0.5f});
    capsule.Move({0, -0.1f, 0});

    // The capsule has already moved once, so this checks that the next move starts from the new
    // position and not from where the last one ended: 3.0 - 0.1 gives 2.9.
    capsule.GetTransform().SetPosition({-1.5f, 3.0f, -1.5f});
    capsule.Move({0, -0.1f, 0});
    EXPECT_NEAR(capsule.GetTransform().Position().x, -1.5f, 1e-4f);
    EXPECT_NEAR(capsule.GetTransform().Position().y, 2.9f, 1e-4f);

    // Sunk half a unit into the floor, it comes back up on its next move.
    capsule.GetTransform().SetPosition({0.5f, -0.5f, 0.5f});
    capsule.Move({0, -0.01f, 0});
    EXPECT_NEAR(capsule.GetTransform().Position().y, 0.0f, 0.03f);
    EXPECT_TRUE(capsule.IsGrounded());

    // A disabled capsule stays where it is put.
    capsule.SetEnabled(false);
    EXPECT_EQ(capsule.Move({5, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(capsule.GetTransform().Position().x, 0.5f, 1e-4f);
}

} // namespace
} // namespace palomir
