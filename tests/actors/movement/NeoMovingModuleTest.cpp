/*
 * Drives the movement module over a small hand-placed floor and reads back its position, velocity
 * and state flags. TestCells answers the module's questions about cells, and Put adds a box
 * collider for a solid cell, so that queries and physics describe the same ground. Wisher supplies
 * the wanted velocity, the jump numbers and the flying flag. A test sets up blocks and wishes,
 * calls Spawn, and then either advances frames or calls Step directly when one exact time step
 * matters.
 */
#include "actors/movement/NeoMovingModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "actors/movement/CellQuery.h"
#include "actors/movement/IMobilityPropertiesProvider.h"
#include "platform/Physics.h"
#include "tests/support/EngineFixture.h"
#include "voxel/collision/BlockbaseColliderSystem.h"
#include "voxel/data/VoxelData.h"
#include "voxel/palette/BlockType.h"

namespace palomir {
namespace {

constexpr float FAR = 4800.0f;
// The floor blocks fill the cells just below this height, so a standing character's position is at
// 64 and Feet().y reads 0.
constexpr float FLOOR_TOP = 64.0f;
constexpr float STEP = 0.02f;
constexpr float PLAYER_GRAVITY = -19.0f;
constexpr float PLAYER_JUMP_FORCE = 2.0f;
// Speed needed to rise 2 units against gravity 19: sqrt(2 * 19 * 2) = sqrt(76), about 8.72. It
// must change together with the two player constants above.
const float JUMP_SPEED = std::sqrt(76.0f);
// The same formula for a rise of 1.5 units: 2 * 19 * 1.5 = 57, giving about 7.55.
const float AUTO_JUMP_SPEED = std::sqrt(57.0f);

BlockType MakeType(MaterialType material, bool solid, bool climbable = false)
{
    BlockType type;
    type.materialType = material;
    type.isSolid = solid;
    type.canBeClimbed = climbable;
    type.canBeWalkThrough = !solid;
    return type;
}

// TestCells stores pointers to these objects and makes no copies, so a type handed to Put must
// live as long as the cells do. A temporary would leave a dangling pointer in the map.
const BlockType AIR = MakeType(MaterialType::Cutout, false);
const BlockType STONE = MakeType(MaterialType::Solid, true);
const BlockType WATER = MakeType(MaterialType::Liquid, false);
const BlockType LADDER = MakeType(MaterialType::Cutout, false, true);

/// Cells kept in a map, with the boxes a character would stand on placed by hand.
class TestCells final : public CellQuery {
public:
    bool ready = true;
    std::map<std::tuple<int, int, int>, const BlockType*> types;

    bool IsReadyAt(glm::vec3) const override { return ready; }
    // A cell that was never placed reads as AIR, while one below y 0 has no type at all. Callers
    // therefore have to handle null.
    const BlockType* TypeAt(glm::ivec3 c) const override
    {
        if (c.y < 0) {
            return nullptr;
        }
        const auto it = types.find({c.x, c.y, c.z});
        return it == types.end() ? &AIR : it->second;
    }
    // Null counts as open, so nothing below the world blocks a character that falls out of it.
    bool IsOpen(glm::ivec3 c) const override
    {
        const BlockType* type = TypeAt(c);
        return !type || !type->isSolid;
    }
};

// Stands in for the player's settings. The module receives a pointer to it, and auto jump is
// allowed so that a one-block step can be climbed.
class Wisher final : public IMobilityPropertiesProvider {
public:
    glm::vec3 wish{0.0f};
    bool flying = false;
    glm::vec3 Velocity() override { return wish; }
    float JumpForce() override { return PLAYER_JUMP_FORCE; }
    float Gravity() override { return PLAYER_GRAVITY; }
    bool IsFlyingByAnything() override { return flying; }
    bool AllowAutoJump() override { return true; }
};

class Movement : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The floor is ten cells by seven and reaches further toward +x, the way the walking tests
        // go.
        for (int x = -3; x <= 6; ++x) {
            for (int z = -3; z <= 3; ++z) {
                Solid({x, -1, z});
            }
        }
    }

    /// A solid block at a cell given relative to the cell the character starts on.
    void Solid(glm::ivec3 offset) { Put(offset, STONE); }
    // Water and ladders exist in the map alone, so a character can enter them. A solid cell also
    // gets a box at its centre: cell (4800, 63, 4800) puts it at (4800.5, 63.5, 4800.5).
    void Put(glm::ivec3 offset, const BlockType& type)
    {
        const glm::ivec3 c = Origin() + offset;
        cells.types[{c.x, c.y, c.z}] = &type;
        if (type.isSolid) {
            SceneObject::Create("block", {}, [&](SceneObject& o) {
                o.SetLayer(BlockbaseColliderSystem::BLOCK_COLLISION_LAYER);
                o.GetTransform().SetPosition(glm::vec3(c) + glm::vec3(0.5f));
                o.AddComponent<BoxCollider>();
            });
        }
    }
    static glm::ivec3 Origin() { return {int(FAR), int(FLOOR_TOP), int(FAR)}; }

    /// The character that `owner` moves, standing at `offset` from the origin cell's corner,
    /// once it is ready to move.
    NeoMovingModule& Spawn(glm::vec3 offset = {0.5f, 0.0f, 0.5f})
    {
        // Feet reads the module stored here, so Spawn has to come first. When cells.ready is false
        // the wait passes without effect and the returned module is still not ready.
        module = Character("character", offset, owner)->GetComponent<NeoMovingModule>();
        AdvanceSeconds(0.6); // the readiness poll
        return *module;
    }
    /// A character of the player's size on these cells, moved as `mover` wishes.
    Ref<SceneObject> Character(const std::string& name, glm::vec3 offset,
                               IMobilityPropertiesProvider& mover)
    {
        return SceneObject::Create(name, {}, [&](SceneObject& s) {
            s.GetTransform().SetPosition(glm::vec3(Origin()) + offset);
            auto& capsule = s.AddComponent<CharacterController>();
            // Height 1.8 with the centre at 0.9 puts the bottom of the capsule at the object's own
            // position, which is why Feet can use the transform directly.
            capsule.SetHeight(1.8f);
            capsule.SetRadius(0.3f);
            capsule.SetCenter({0, 0.9f, 0});
            auto& m = s.AddComponent<NeoMovingModule>();
            m.characterController = capsule;
            m.mobilityPropertiesProvider = &mover;
            m.cells = &cells;
        });
    }
    glm::vec3 Feet() const { return module->GetTransform().Position() - glm::vec3(Origin()); }

    TestCells cells;
    Wisher owner;
    Ref<NeoMovingModule> module;
};

TEST_F(Movement, StandsStillOnFlatGroundWithoutSinking)
{
    auto& m = Spawn();
    AdvanceSeconds(2.0);
    EXPECT_TRUE(m.IsGrounded());
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_NEAR(Feet().x, 0.5f, 1e-3f);
    EXPECT_FALSE(m.IsJump());
}

TEST_F(Movement, NothingMovesUntilTheChunkIsReadyNorInALongStep)
{
    // Must be set before Spawn, whose built-in wait would otherwise make the character ready and
    // let it fall.
    cells.ready = false;
    auto& m = Spawn({0.5f, 3.0f, 0.5f});
    AdvanceSeconds(1.0);
    EXPECT_FALSE(m.IsReady());
    EXPECT_FLOAT_EQ(Feet().y, 3.0f) << "a character over a loading chunk does not fall";
    cells.ready = true;
    AdvanceSeconds(0.6);
    ASSERT_TRUE(m.IsReady());
    const float before = Feet().y;
    m.externalForces = {10, 0, 0};
    // A step of 0.31 seconds is dropped whole: the character does not fall, and the push of 10 is
    // neither applied nor reduced.
    m.Step(0.31f);
    EXPECT_FLOAT_EQ(Feet().y, before);
    EXPECT_FLOAT_EQ(m.externalForces.x, 10.0f) << "a skipped step does not decay pushes";
}

TEST_F(Movement, JumpsOnceFromTheGroundAndLands)
{
    auto& m = Spawn();
    AdvanceSeconds(0.2);
    // The speed is set inside the call, before any frame runs. No gravity has acted between the
    // two calls, so the second check can ask for the same exact value.
    m.PerformJump();
    EXPECT_NEAR(m.Velocity().y, JUMP_SPEED, 1e-4f);
    EXPECT_TRUE(m.IsJump());
    m.PerformJump();
    EXPECT_NEAR(m.Velocity().y, JUMP_SPEED, 1e-4f) << "no second jump while rising";
    // The flight lasts about 2 * 8.72 / 19 = 0.92 seconds. The sixty frames have to cover all of
    // it, or the landing checks below would read a character still in the air.
    float top = 0.0f;
    for (int i = 0; i < 60; ++i) {
        StepFrames(1);
        top = std::max(top, Feet().y);
    }
    // v^2 / 2g with the player's numbers: 76 / 38 = 2 units.
    EXPECT_NEAR(top, 2.0f, 0.25f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
    EXPECT_TRUE(m.IsGrounded());
    EXPECT_FALSE(m.IsJump());
}

TEST_F(Movement, TheLateJumpLeavesTheGroundOnceAndIsNoJumpOfTheCharacter)
{
    auto& m = Spawn();
    AdvanceSeconds(0.2);
    ASSERT_TRUE(m.IsGroundedLastFrame());
    // Gives the same speed as PerformJump but clears both grounded flags at once and leaves IsJump
    // false. The cleared flags are what a later call meets.
    m.CheatingJump();
    EXPECT_NEAR(m.Velocity().y, JUMP_SPEED, 1e-4f);
    EXPECT_FALSE(m.IsGrounded());
    EXPECT_FALSE(m.IsGroundedLastFrame());
    EXPECT_FALSE(m.IsJump());
    // Stops at the first falling frame. The frame limit keeps a character that never falls from
    // hanging the test, and the assert below then reports it.
    for (int i = 0; i < 60 && m.Velocity().y >= 0.0f; ++i) {
        StepFrames(1);
    }
    const float falling = m.Velocity().y;
    ASSERT_LT(falling, 0.0f);
    m.CheatingJump();
    EXPECT_FLOAT_EQ(m.Velocity().y, falling) << "no late jump a while after leaving the ground";
}

TEST_F(Movement, StepsUpOneBlockWithoutAJump)
{
    Solid({2, 0, 0});
    // The second block keeps ground at height 1 under the character once it has passed x 3.
    Solid({3, 0, 0});
    owner.wish = {3, 0, 0};
    Spawn();
    AdvanceSeconds(1.0);
    EXPECT_GT(Feet().x, 2.2f) << "walked onto the step";
    EXPECT_NEAR(Feet().y, 1.0f, 0.05f);
}

TEST_F(Movement, StopsAtAWallTwoBlocksHigh)
{
    Solid({2, 0, 0});
    Solid({2, 1, 0});
    owner.wish = {3, 0, 0};
    Spawn();
    AdvanceSeconds(1.5);
    // The wall's face is at x 2 and the capsule's radius is 0.3, so the middle should stop near
    // 1.7; the bound of 1.71 leaves 0.01 of slack.
    EXPECT_LT(Feet().x, 2.0f - 0.29f);
    EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(Movement, CharactersPassThroughEachOtherAndOnlyBlocksStopThem)
{
    // A runner that appears where the player stands, and one walking through the player.
    NeoMovingModule& standing = Spawn();
    const glm::vec3 at = Feet();
    Wisher walker;
    walker.wish = {3, 0, 0};
    Ref<SceneObject> other = Character("runner", {-1.5f, 0.0f, 0.5f}, walker);
    other->GetTransform().SetPosition(standing.GetTransform().Position());
    // Up to 0.6 of the 1.5 seconds may pass before the runner is ready. The other 0.9 at 3 units a
    // second cover 2.7, from 0.5 to 3.2, beyond the 2.5 asked for.
    AdvanceSeconds(1.5);
    EXPECT_NEAR(Feet().x, at.x, 1e-3f) << "the standing one is not shoved";
    EXPECT_NEAR(Feet().z, at.z, 1e-3f);
    EXPECT_GT(other->GetTransform().Position().x - static_cast<float>(Origin().x), 2.5f)
        << "the walker went on through";
}

TEST_F(Movement, PushesAreCappedAndDecay)
{
    auto& m = Spawn();
    m.AddVelocity({100, 0, 0});
    EXPECT_FLOAT_EQ(m.externalForces.x, 60.0f);
    // SetVelocity replaces the push of 60 with 40. Adding 40 then makes 80, which is cut to 60, so
    // the cap applies to the sum and not just to a single push.
    m.SetVelocity({40, 0, 0});
    m.AddVelocity({40, 0, 0});
    EXPECT_FLOAT_EQ(m.externalForces.x, 60.0f);

    struct Case {
        bool sliding;
        float after;
    };
    // Starting from 10, one step of 0.02 seconds takes off 0.7 normally and 0.2 while sliding. The
    // push is set anew for each case so that the first decay does not carry over.
    for (const Case c : {Case{false, 9.3f}, Case{true, 9.8f}}) {
        m.SetVelocity({10, 0, 0});
        m.IsSliding = c.sliding;
        m.Step(STEP);
        EXPECT_NEAR(m.externalForces.x, c.after, 1e-4f) << "sliding " << c.sliding;
    }
}

TEST_F(Movement, SwimmingCountsAsGroundedAndJumpsWithTheSmallerHop)
{
    // Two cells of water cover the whole 1.8 units of the character, which starts half a unit
    // above the floor.
    Put({0, 1, 0}, WATER);
    Put({0, 0, 0}, WATER);
    auto& m = Spawn({0.5f, 0.5f, 0.5f});
    StepFrames(2);
    EXPECT_TRUE(m.IsSwimming());
    EXPECT_TRUE(m.IsGrounded());
    m.Step(STEP);
    m.PerformJump();
    // The hop from water uses sqrt(57) in place of sqrt(76) and is not recorded as a jump.
    EXPECT_NEAR(m.Velocity().y, AUTO_JUMP_SPEED, 1e-4f);
    EXPECT_FALSE(m.IsJump());
}

TEST_F(Movement, ALadderAheadIsClimbedWithoutGravity)
{
    Put({1, 0, 0}, LADDER);
    Put({1, 1, 0}, LADDER);
    owner.wish = {1, 0, 0};
    // At x 0.6 the capsule reaches to 0.9, just short of the ladder cell that begins at 1, and the
    // wish points toward it.
    auto& m = Spawn({0.6f, 0.0f, 0.5f});
    StepFrames(3);
    EXPECT_TRUE(m.IsClimbing()) << "the ladder ahead counts before its cell is reached";
    EXPECT_FLOAT_EQ(m.Velocity().y, 0.0f);
    const float y = Feet().y;
    // Fly moves the character within the call, so the height is compared without stepping a frame.
    // While climbing, the speed passed in is also what ClimbingVelocity returns.
    m.Fly(2.0f);
    EXPECT_GT(Feet().y, y);
    EXPECT_FLOAT_EQ(m.ClimbingVelocity(), 2.0f);
}

TEST_F(Movement, FlyingStopsAtTheCeilingButNotGoingDown)
{
    owner.flying = true;
    auto& m = Spawn();
    // ForceMoveTo takes world coordinates, unlike Spawn, whose offset is relative to Origin.
    m.ForceMoveTo({FAR, float(m.FlyCeiling()) + 1.0f, FAR});
    const float y = m.GetTransform().Position().y;
    m.Fly(5.0f);
    EXPECT_FLOAT_EQ(m.GetTransform().Position().y, y);
    m.Fly(-5.0f);
    EXPECT_LT(m.GetTransform().Position().y, y);
}

TEST_F(Movement, FallingBelowTheWorldComesBackAtTheTop)
{
    auto& m = Spawn();
    // The spot is outside the test floor and half a unit below y 0. One step is enough to bring
    // the character back at the top, with its x unchanged.
    m.ForceMoveTo({FAR + 20.5f, -0.5f, FAR + 0.5f});
    m.Step(STEP);
    const glm::vec3 p = m.GetTransform().Position();
    EXPECT_FLOAT_EQ(p.y, float(VoxelData::ChunkHeight() - 1));
    EXPECT_FLOAT_EQ(p.x, FAR + 20.5f);
}

} // namespace
} // namespace palomir
