// The instruction runner on a small hint course, and the builder bot's staircase.
#include <gtest/gtest.h>

#include "actors/bots/BotTemplates.h"
#include "actors/bots/HintInstructions.h"
#include "actors/bots/IntelligentBot.h"
#include "actors/bots/SelfControlCharacter.h"
#include "actors/bots/SmortBot.h"
#include "actors/movement/NeoMovingModule.h"
#include "metagame/costume/CostumeCatalogueLoader.h"
#include "tests/support/PlayerWorldFixture.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <stdexcept>

namespace palomir {
namespace {

constexpr int STONE = 2;
constexpr int LADDER = 194;
/// The ladder's facing that hangs its rungs on the +x side of its cell, against a wall there.
constexpr uint8_t FACING_PLUS_X = 1;
constexpr int PLANKS = 4;

// A player's world with room for a course, plus the costumes that the bot templates are built
// from.
class CourseBots : public PlayerWorldFixture {
protected:
    void SetUp() override
    {
        // The course and the staircase edit cells up to two chunks from the player.
        viewDistance = VIEW + 2;
        // The view distance is set ahead of this call, which sets up the world. Waiting until it
        // is built matters because Put needs a chunk at every cell it edits.
        PlayerWorldFixture::SetUp();
        WaitUntilBuilt();
        costumes = CostumeCatalogueLoader::LoadFile(
            CostumeCatalogueLoader::DefaultFile(PALOMIR_ASSET_DIR));
    }
    void TearDown() override
    {
        // Hints are held statically, not by the fixture, so without this they would still be there
        // for the next test's runner.
        HintInstructions::Clear();
        PlayerWorldFixture::TearDown();
    }

    static void Put(glm::ivec3 cell, int id, uint8_t facing = 0)
    {
        // A failed ASSERT leaves only this function, which is why it returns void; the calling
        // test carries on with the cell unchanged.
        Chunk* chunk = World::GetBlockChunk(cell);
        ASSERT_NE(chunk, nullptr);
        chunk->EditBlock(glm::vec3(cell), id, facing, true, true);
    }
    // The highest filled cell in a rectangle of columns, both corners included; the y of the
    // corners is not used. Gaps do not end a column's scan, which runs up to y = 119. The answer
    // is 0 when nothing is found.
    static int TopOfColumns(glm::ivec3 from, glm::ivec3 to)
    {
        int top = 0;
        for (int x = from.x; x <= to.x; ++x) {
            for (int z = from.z; z <= to.z; ++z) {
                // Starts at the best height so far, since lower cells cannot raise it: after a
                // column that tops out at 70, the next one is read from 70 up.
                for (int y = top; y < 120; ++y) {
                    if (World::GetBlockId({x, y, z}) != 0) {
                        top = std::max(top, y);
                    }
                }
            }
        }
        return top;
    }

    std::shared_ptr<const CostumePartDefine> costumes;
};

TEST_F(CourseBots, TheRunnerFollowsTheHintsOverAStepAndUpALadderToTheTop)
{
    // A course in the air: a floor, a step one block up, then a wall with a ladder on its face
    // and a platform on top. The runner needs a jump for the step and the ladder for the wall.
    const int x0 = 4801;
    const int z0 = 4812;
    // Three above the highest block leaves two empty cells beneath the floor, so the terrain
    // cannot get in the way of the course.
    const int y = TopOfColumns({x0, 0, z0 - 1}, {x0 + 14, 0, z0 + 1}) + 3;
    for (int x = x0; x <= x0 + 14; ++x) {
        for (int z = z0 - 1; z <= z0 + 1; ++z) {
            Put({x, y, z}, STONE);
            if (x >= x0 + 5 && x <= x0 + 9) {
                Put({x, y + 1, z}, STONE); // the step
            }
            // The wall fills y + 1 to y + 5, so a runner on the platform has its feet at y + 6.
            if (x >= x0 + 10) {
                for (int h = 1; h <= 5; ++h) {
                    Put({x, y + h, z}, STONE); // the wall, its top the platform
                }
            }
        }
    }
    // The ladder begins at y + 2 because the step already fills y + 1 in this column. It hangs
    // only in the middle row, against the wall at x0 + 10.
    for (int h = 2; h <= 5; ++h) {
        Put({x0 + 9, y + h, z0}, LADDER, FACING_PLUS_X);
    }
    ASSERT_EQ(World::GetBlockId({x0 + 9, y + 2, z0}), LADDER);
    // Each hint sits in the cell a runner stands in, its arrow to the next such cell.
    HintInstructions::Add({x0, y + 1, z0}, {4, 0, 0});
    // Cell plus arrow gives the next hint's cell: (x0 + 4, y + 1) and (4, 1) lead to (x0 + 8, y +
    // 2), and from there (3, 4) leads to (x0 + 11, y + 6) on the platform. The last arrow points
    // on to x0 + 13, past the finish tested below.
    HintInstructions::Add({x0 + 4, y + 1, z0}, {4, 1, 0});
    HintInstructions::Add({x0 + 8, y + 2, z0}, {3, 4, 0});
    HintInstructions::Add({x0 + 11, y + 6, z0}, {2, 0, 0});
    StepFrames(2);

    Ref<SceneObject> o =
        SceneObject::Instantiate(BotTemplates::InstructionFollowing(costumes), {}, "Runner");
    o->GetTransform().SetPosition({x0 + 0.5f, y + 1.0f, z0 + 0.5f});
    IntelligentBot& bot = *o->GetComponent<IntelligentBot>();
    bool climbed = false;
    float highest = 0.0f;
    // At most 1800 frames. The reference turns false once the runner is gone, so it is tested
    // again after each frame before its transform is read.
    for (int frame = 0; frame < 60 * 30 && o; ++frame) {
        StepFrames(1);
        if (!o) {
            break;
        }
        const glm::vec3 at = o->GetTransform().Position();
        // Kept once true, because the runner is on the ladder for only part of the way.
        climbed = climbed || bot.movingModule->IsClimbing();
        highest = std::max(highest, at.y);
        // Both conditions are needed: x alone could be passed below the platform. The height
        // allows 0.1 under the y + 6 where the feet should rest.
        if (at.x > x0 + 12.0f && at.y >= y + 5.9f) {
            break;
        }
    }
    ASSERT_TRUE(o) << "the runner left before the end";
    const glm::vec3 end = o->GetTransform().Position();
    EXPECT_TRUE(climbed) << "the wall is climbed on its ladder";
    EXPECT_GT(end.x, x0 + 12.0f) << "the runner reached the platform; highest " << highest;
    EXPECT_GE(end.y, y + 5.9f);
    EXPECT_FALSE(bot.CostumeSetIds().empty());
}

TEST_F(CourseBots, TheRunnerLeavesOnlyAtAPathSearchOnceTheFarPlayerIsTooFarBehind)
{
    HintInstructions::Add(Cell(Feet()) + glm::ivec3(2, -1, 0), {3, 0, 0});
    Ref<SceneObject> o =
        SceneObject::Instantiate(BotTemplates::InstructionFollowing(costumes), {}, "Runner");
    o->GetTransform().SetPosition(Feet() + glm::vec3(2.0f, 0.0f, 0.0f));
    StepFrames(2);
    IntelligentBot& bot = *o->GetComponent<IntelligentBot>();
    // √600 is about 24.5: 24 cells behind is still near enough.
    playerObject->GetComponent<NeoMovingModule>()->ForceMoveTo(o->GetTransform().Position() +
                                                               glm::vec3(0.0f, 0.0f, 24.0f));
    // Searching by hand fixes the moment of the distance check: 24² is 576, under the limit of
    // 600.
    bot.PathFind();
    StepFrames(1);
    EXPECT_TRUE(o);
    // Now 25² is 625, over the limit, but a frame without a search must leave the runner in place;
    // the search that follows removes it.
    playerObject->GetComponent<NeoMovingModule>()->ForceMoveTo(o->GetTransform().Position() +
                                                               glm::vec3(0.0f, 0.0f, 25.0f));
    StepFrames(1);
    EXPECT_TRUE(o) << "not before its next search";
    bot.PathFind();
    StepFrames(1);
    EXPECT_FALSE(o);
}

TEST(RunnerInstructions, TheNearestHintWinsAndTheNextWeighsHeightALittleMore)
{
    const std::vector<HintInstructions::Entry> hints{
        {{3, 0, 0}, {1, 0, 0}},
        {{0, 3, 0}, {1, 0, 0}},
        {{-3, 0, 0}, {1, 0, 0}},
    };
    // All three hints lie at a squared distance of 9 from the origin, so only their order in the
    // list can decide.
    IntelligentBot::FindNearestInstruction nearest{&hints, {0, 0, 0}};
    nearest.Execute();
    ASSERT_NE(nearest.nearestInstruction, nullptr);
    EXPECT_EQ(nearest.nearestInstruction->first, glm::ivec3(3, 0, 0)) << "the first of a tie";
    IntelligentBot::FindNextInstruction next{&hints, {0, 1, 0}};
    next.Execute();
    // (3, 0, 0): 9 + 1 + 0.3; (0, 3, 0): 4 + 0.6.
    EXPECT_EQ(next.nearestInstruction->first, glm::ivec3(0, 3, 0));
    // The origin is the middle of the hint's cell, half a block added on each axis, while the
    // destination is the bare cell plus the arrow, (3, 0, 0) + (1, 0, 0). The squared distance is
    // that of the arrow, 1, not of the line between those two points, which would give 0.75.
    const IntelligentBot::Instruction i = IntelligentBot::Instruction::From(hints[0]);
    EXPECT_EQ(i.origin, glm::vec3(3.5f, 0.5f, 0.5f));
    EXPECT_EQ(i.movingDes, glm::vec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(i.sqrDistance, 1.0f);
}

TEST_F(CourseBots, TheBuilderPlansAWindingStaircaseAndBuildsItWithRealEdits)
{
    Ref<SceneObject> o = SceneObject::Instantiate(BotTemplates::Builder(costumes), {}, "Builder");
    o->GetTransform().SetPosition(Feet() + glm::vec3(0.0f, 3.0f, 0.0f));
    StepFrames(1);
    SmortBot& bot = *o->GetComponent<SmortBot>();
    // One more block than steps, because entry 0 is the ground the stairs stand on.
    ASSERT_GE(bot.blocks.size(), static_cast<size_t>(SmortBot::MIN_STAIR_STEPS + 1));
    ASSERT_LE(bot.blocks.size(), static_cast<size_t>(SmortBot::MAX_STAIR_STEPS + 1));
    const glm::ivec3 ground = bot.blocks[0];
    EXPECT_NE(World::GetBlockId(ground), 0) << "the plan stands on the ground";
    EXPECT_EQ(World::GetBlockId(ground + glm::ivec3(0, 1, 0)), 0);
    // Up, sideways, up, ...: odd steps rise, even ones turn.
    int turnsInOrder = 0;
    int turns = 0;
    glm::ivec3 lastSide{0};
    // Step i goes from block i to block i + 1, so the loop ends one short of the last block. The
    // step from the ground to block 1 is not looked at.
    for (size_t i = 1; i + 1 < bot.blocks.size(); ++i) {
        const glm::ivec3 step = bot.blocks[i + 1] - bot.blocks[i];
        if (i % 2 == 1) {
            EXPECT_EQ(step, glm::ivec3(0, 1, 0)) << i;
            continue;
        }
        EXPECT_EQ(step.y, 0) << i;
        // Exactly one cell along one horizontal axis, never a diagonal.
        EXPECT_EQ(std::abs(step.x) + std::abs(step.z), 1) << i;
        // The cycle left (−x), right (+x), forward (+z), back (−z).
        const glm::ivec3 cycle[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
        for (int k = 0; k < 4; ++k) {
            // The remainder closes the cycle, so back (−z) is followed by left (−x). The first
            // turn cannot count, since `lastSide` is still zero and matches no entry.
            if (lastSide == cycle[k] && step == cycle[(k + 1) % 4]) {
                ++turnsInOrder;
            }
        }
        lastSide = step;
        ++turns;
    }
    // Some turns may break the cycle: of 9 turns, 9 / 2 gives 4, so at least 5 must be in order.
    EXPECT_GT(turnsInOrder, turns / 2) << "most turns follow the cycle";

    // Already built cells are passed over; a cell in the way is cleared and refilled.
    Put(bot.blocks[1], bot.favouriteBlockId);
    Put(bot.blocks[2], PLANKS);
    // Puts the builder at block 1 after both edits, whatever it did in the frame that made the
    // plan, and the move below sets it where it wants to stand for that block.
    bot.buildingBlockIndex = 1;
    bot.movingModule->ForceMoveTo(bot.GetIdealPosition());
    AdvanceSeconds(0.3);
    // Block 1 already holds the favourite block, so 0.3 s is enough to pass it, but not to clear
    // the planks in block 2.
    EXPECT_GE(bot.buildingBlockIndex, 2);
    EXPECT_EQ(World::GetBlockId(bot.blocks[2]), PLANKS) << "not before a second has passed";
    AdvanceSeconds(3.0);
    EXPECT_EQ(World::GetBlockId(bot.blocks[2]), bot.favouriteBlockId);
    EXPECT_GE(bot.buildingBlockIndex, 3);
}

TEST_F(CourseBots, TheBuilderStopsWhenTheStairsGroundGoesRatherThanReadBeforeThePlan)
{
    Ref<SceneObject> o = SceneObject::Instantiate(BotTemplates::Builder(costumes), {}, "Builder");
    o->GetTransform().SetPosition(Feet() + glm::vec3(0.0f, 3.0f, 0.0f));
    StepFrames(1);
    SmortBot& bot = *o->GetComponent<SmortBot>();
    Put(bot.blocks[0], 0);
    // Block 1 rests on the ground entry just emptied. Going back to 0 to repair it would leave no
    // earlier entry to build against, so the builder has to finish with its index still at 1.
    bot.buildingBlockIndex = 1;
    bot.movingModule->ForceMoveTo(bot.GetIdealPosition());
    AdvanceSeconds(1.0);
    EXPECT_TRUE(bot.IsDone());
    EXPECT_EQ(bot.buildingBlockIndex, 1);
    EXPECT_EQ(World::GetBlockId(bot.blocks[1]), 0) << "nothing more is built";
}

TEST(SelfControlCharacter, AnswersNoneOfACharactersQuestions)
{
    // Built bare, with no scene object around it: each question throws by itself, before any world
    // or player is needed.
    SelfControlCharacter character;
    EXPECT_THROW(character.Velocity(), std::logic_error);
    EXPECT_THROW(character.JumpForce(), std::logic_error);
    EXPECT_THROW(character.Gravity(), std::logic_error);
    EXPECT_THROW(character.IsFlyingByAnything(), std::logic_error);
    EXPECT_THROW(character.AllowAutoJump(), std::logic_error);
    EXPECT_THROW(character.CostumeSetIds(), std::logic_error);
    EXPECT_THROW(character.velocityProvider(), std::logic_error);
}

} // namespace
} // namespace palomir
