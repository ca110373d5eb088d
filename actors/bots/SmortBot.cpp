/*
 * Builds a planned list of cells in order, with an index marking the next one to fill. Starting up
 * makes the plan, then launches the behaviour loop and a timer that checks for being stuck. The
 * loop flies to a hover point when too far from it, and otherwise works on the next cell. The
 * routines only set a horizontal direction and a target height: Velocity() turns the first into
 * speed, and the physics step turns the second into climbing or sinking. The stuck check feeds
 * back by raising the flight target.
 */
#include "actors/bots/SmortBot.h"

#include "actors/movement/NeoMovingModule.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/World.h"

#include <array>
#include <cmath>

namespace palomir {

namespace {

constexpr int SPREAD_MIN = -20;
constexpr int SPREAD_MAX = 19;
/// The ground search starts here: the two lowest layers are always solid.
constexpr int GROUND_SEARCH_FROM = 2;
constexpr int DIRECTIONS = 4;
constexpr float NEW_TURN_CHANCE = 1.0f / 10.0f;
constexpr float TOWER_UP_CHANCE = 9.0f / 10.0f;
/// The sideways steps: left, right, forward, back.
constexpr std::array<glm::ivec3, DIRECTIONS> SIDEWAYS{{
    {-1, 0, 0},
    {1, 0, 0},
    {0, 0, 1},
    {0, 0, -1},
}};
constexpr float AHEAD = 2.5f;
// Squared, so the bot counts as arrived within about 2.24 cells of its target.
constexpr float ARRIVED_SQR = 5.0f;
constexpr float GOAL_JITTER = 0.5f;
constexpr float LOOP_SECONDS = 0.05f;
constexpr float STUCK_SECONDS = 0.5f;
constexpr float STUCK_SQR = 1.0f;
constexpr float BEFORE_CLEAR_SECONDS = 1.0f;
constexpr float AFTER_CLEAR_SECONDS = 0.5f;
constexpr float AFTER_PLACE_SECONDS = 0.2f;
constexpr float HEIGHT_SLACK = 2.0f;
constexpr float CLIMB_SPEED = 10.0f;

float SqrLength(glm::vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

} // namespace

void SmortBot::OnStart()
{
    InitFakeData();
}

void SmortBot::InitFakeData()
{
    InitCharacter(MIN_BUDGET, MAX_BUDGET);
    buildingBlockIndex = 1;
    // The plan must exist before the loop starts, since the loop reads cells from it by index.
    BuildSpiral();
    lastPost = Position();
    StartRoutine(BehaviourLoop());
    Commons::SetIntervalUnscaledTime(*this, [this] { CheckStuck(); }, STUCK_SECONDS);
}

glm::ivec3 SmortBot::GroundOf(int x, int z) const
{
    const int height = VoxelData::ChunkHeight();
    int y = GROUND_SEARCH_FROM;
    while (y < height && World::GetBlockId({x, y, z}) != 0) {
        ++y;
    }
    // With the column solid up to y = 5, the search stops at 6 and returns 5. If cell 2 is already
    // air the answer is 1, and a column with no air gives its top cell.
    return {x, y - 1, z};
}

glm::ivec3 SmortBot::PlanStart() const
{
    const glm::vec3 p = PlayerPosition();
    Random& random = Random::Global();
    const int x = CommonMath::RoundToEven(p.x) + random.Range(SPREAD_MIN, SPREAD_MAX + 1);
    const int z = CommonMath::RoundToEven(p.z) + random.Range(SPREAD_MIN, SPREAD_MAX + 1);
    return GroundOf(x, z);
}

void SmortBot::PlaningBuild()
{
    buildingBlockIndex = 1;
    BuildSpiral();
}

void SmortBot::BuildSpiral()
{
    Random& random = Random::Global();
    const glm::ivec3 ground = PlanStart();
    blocks = {ground};
    glm::ivec3 c = ground + glm::ivec3(0, 1, 0);
    int g = random.Range(0, DIRECTIONS);
    // The bound is drawn again at each check, so the loop ends at the first draw not above i. No
    // stair has fewer than 70 steps, and long ones are rare.
    for (int i = 0; i < random.Range(MIN_STAIR_STEPS, MAX_STAIR_STEPS + 1); ++i) {
        blocks.push_back(c);
        // Even steps rise and odd ones turn, so from ground at y = 5 the first column gets cells 6
        // and 7, the next 7 and 8: one cell up for each sideways move.
        if (i % 2 == 0) {
            c.y += 1;
            continue;
        }
        // Left then right cancel out, as do forward and back, so four turns without a random draw
        // end in the column they began, four cells higher.
        g = random.Value() < NEW_TURN_CHANCE ? random.Range(0, DIRECTIONS) : g + 1;
        g %= DIRECTIONS;
        c += SIDEWAYS[static_cast<size_t>(g)];
    }
}

void SmortBot::BuildTower()
{
    Random& random = Random::Global();
    const glm::ivec3 ground = PlanStart();
    blocks = {ground};
    glm::ivec3 c = ground + glm::ivec3(0, 1, 0);
    for (int i = 0; i < random.Range(MIN_TOWER_STEPS, MAX_TOWER_STEPS + 1); ++i) {
        blocks.push_back(c);
        const glm::ivec3 step = random.Value() < TOWER_UP_CHANCE
                                    ? glm::ivec3(0, 1, 0)
                                    : SIDEWAYS[static_cast<size_t>(random.Range(0, DIRECTIONS))];
        // A cell at height 80 is still allowed. The check comes after the push, so a plan has at
        // least one cell above its ground even on higher terrain.
        if (c.y + step.y > MAX_TOWER_HEIGHT) {
            break;
        }
        c += step;
    }
}

glm::vec3 SmortBot::GetIdealPosition() const
{
    // The index must be from 1 to the last entry. Going from (0, 7, 0) to (1, 7, 0) with modY at
    // 1, the result is (3.5, 8, 0).
    const glm::vec3 a(blocks[static_cast<size_t>(buildingBlockIndex - 1)]);
    const glm::vec3 b(blocks[static_cast<size_t>(buildingBlockIndex)]);
    return b + AHEAD * Normalized(b - a) + glm::vec3(0.0f, modY, 0.0f);
}

Routine SmortBot::BehaviourLoop()
{
    while (!done) {
        if (!HasPlan()) {
            Log::Error("SmortBot: No plan");
        } else if (SqrLength(Position() - GetIdealPosition()) > ARRIVED_SQR) {
            co_await MoveTo();
        } else {
            co_await PlaceInPlan();
        }
        // This must be tested before the next turn, because GetIdealPosition would read past the
        // list once the index equals its size. An empty plan does not count as built.
        if (buildingBlockIndex >= static_cast<int>(blocks.size()) && HasPlan()) {
            done = true;
            break;
        }
        co_await WaitRealSeconds(LOOP_SECONDS);
    }
    movingDirection = glm::vec2(0.0f);
}

Routine SmortBot::MoveTo()
{
    glm::vec3 target = GetIdealPosition();
    while (SqrLength(Position() - target) > ARRIVED_SQR) {
        // The target is worked out again each turn because the stuck check may have changed the
        // added height meanwhile.
        target = GetIdealPosition() + InsideUnitSphere() * GOAL_JITTER +
                 glm::vec3(0.0f, avoidCollisionModY, 0.0f);
        const glm::vec3 d = Normalized(target - Position());
        // Normalising again without the height keeps full sideways speed even when the target lies
        // mostly above or below.
        movingDirection = Normalized(glm::vec2(d.x, d.z));
        destinationY = target.y;
        co_await WaitRealSeconds(LOOP_SECONDS);
    }
    movingDirection = glm::vec2(0.0f);
}

Routine SmortBot::PlaceInPlan()
{
    if (!HasPlan()) {
        Log::Error("SmortBot: No plan");
        co_return;
    }
    if (World::GetBlockId(blocks[static_cast<size_t>(buildingBlockIndex - 1)]) == 0) {
        // The step below went: rebuild it first. Below the first step lies only the stair's
        // ground, which the bot never builds, so it stops there as at the plan's end.
        if (buildingBlockIndex <= 1) {
            done = true;
            co_return;
        }
        // Only one index is given up per pass, so a longer gap is walked down cell by cell. On the
        // way back up, cells that already hold the right block are just skipped.
        buildingBlockIndex -= 1;
        co_return;
    }
    const glm::ivec3 t = blocks[static_cast<size_t>(buildingBlockIndex)];
    const int id = World::GetBlockId(t);
    if (id == favouriteBlockId) {
        buildingBlockIndex += 1;
        co_return;
    }
    if (id != 0) {
        co_await WaitRealSeconds(BEFORE_CLEAR_SECONDS);
        Edit(t, 0);
        co_await WaitRealSeconds(AFTER_CLEAR_SECONDS);
    }
    co_await NextFrame();
    Edit(t, favouriteBlockId);
    co_await WaitRealSeconds(AFTER_PLACE_SECONDS);
    buildingBlockIndex += 1;
}

void SmortBot::Edit(glm::ivec3 cell, int id)
{
    if (Chunk* chunk = World::GetBlockChunk(cell)) {
        chunk->EditBlock(glm::vec3(cell), id, 0, true, false);
    }
}

void SmortBot::OnPhysicsStep()
{
    NeoMovingModule* module = Module();
    if (!module) {
        return;
    }
    const float height = Position().y;
    // Within two cells of the target height no climb is ordered, so the bot does not keep
    // switching between up and down.
    if (std::abs(destinationY - height) > HEIGHT_SLACK) {
        module->Fly(destinationY >= height ? CLIMB_SPEED : -CLIMB_SPEED);
    }
}

void SmortBot::CheckStuck()
{
    const glm::vec3 position = Position();
    deltaMove = position - lastPost;
    lastPost = position;
    // At 6 cells a second, free flight covers about 3 cells between checks, so less than 1 means
    // blocked. A bot hovering on purpose has no direction and is not counted. Each blocked check
    // lifts the target one more cell, and the first free one drops the lift.
    if (SqrLength(deltaMove) < STUCK_SQR && movingDirection != glm::vec2(0.0f)) {
        avoidCollisionModY += 1.0f;
    } else {
        avoidCollisionModY = 0.0f;
    }
}

} // namespace palomir
