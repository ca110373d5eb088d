/*
 * Leads a bot along a course of hint arrows, from one arrow's end to the next, with pauses and
 * ladder climbs on the way. One randomised timer keeps currentInstruction up to date, and another
 * turns it into pathNodes and currentDes. MovementStep then steers towards currentDes, advances
 * along the nodes and handles pausing, climbing and jumping. A currentDes of exactly zero means
 * there's no target, and movingVector carries the smoothed heading from one step to the next.
 * PathFind does nothing useful until an instruction is set, so the first hint has to be chosen
 * before it.
 */
#include "actors/bots/IntelligentBot.h"

#include "actors/ai/BotAIBrain.h"
#include "actors/movement/NeoMovingModule.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/World.h"

#include <array>
#include <chrono>
#include <cmath>

namespace palomir {

namespace {

// Each timer pairs a mean with a deviation, so bots that appear together don't all search in the
// same frame.
constexpr float INSTRUCTION_SECONDS = 1.0f;
constexpr float INSTRUCTION_DEVIATION = 0.1f;
constexpr float PATH_SECONDS = 2.0f;
constexpr float PATH_DEVIATION = 0.5f;
/// Dawdlers: below the low draw never, up to the high draw every 6 ± 2 s, above every 3 ± 1 s.
constexpr float CALM_DRAW = 0.3f;
constexpr float RESTLESS_DRAW = 0.8f;
constexpr float CALM_CHILL_SECONDS = 6.0f;
constexpr float CALM_CHILL_DEVIATION = 2.0f;
constexpr float RESTLESS_CHILL_SECONDS = 3.0f;
constexpr float RESTLESS_CHILL_DEVIATION = 1.0f;
constexpr int MIN_LIFE_SECONDS = 40;
constexpr int MAX_LIFE_SECONDS = 64;
/// Farther than this from its hint and from its path point, the bot picks the next hint.
constexpr float LOST_FROM_ORIGIN = 5.0f;
constexpr float LOST_FROM_DES = 2.0f;
/// Within this (squared) of its hint the bot looks for a ladder instead of walking back.
constexpr float AT_ORIGIN_SQR = 1.0f;
/// The cells tried for a ladder: overhead first, then the sides, then the corners.
constexpr std::array<glm::ivec3, 9> LADDER_OFFSETS{{
    {0, 1, 0},
    {1, 0, 0},
    {-1, 0, 0},
    {0, 0, 1},
    {0, 0, -1},
    {1, 0, 1},
    {-1, 0, -1},
    {1, 0, -1},
    {-1, 0, 1},
}};
/// Headings into a block of each facing, as blocks store them. A ladder of facing 0 hangs on
/// its cell's +z side and each facing turns it a quarter further (+z onto +x), so a climber
/// looks at the rungs and the wall behind them, and stays on the ladder.
constexpr std::array<glm::vec3, 4> FACING_HEADINGS{{
    {0, 0, 1},
    {1, 0, 0},
    {0, 0, -1},
    {-1, 0, 0},
}};
constexpr float DRIFT_SHARE = 0.1f;
constexpr float STEER_SHARE = 0.8f;
/// Closer than this (squared) to its path point, the bot stands.
constexpr float STAND_SQR = 0.1f;
constexpr float CLIMB_SPEED = 10.0f;
/// How far ahead of the feet the movement module finds a ladder to climb.
constexpr float LADDER_REACH = 0.56f;

float SqrLength(glm::vec3 v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

std::string CellText(glm::ivec3 c)
{
    return "int3(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) +
           ")";
}

// Drops the height before normalising, so the heading is level.
glm::vec3 RandomHeading()
{
    const glm::vec3 p = BotCharacter::InsideUnitSphere();
    return BotCharacter::Normalized(glm::vec3(p.x, 0.0f, p.z));
}

} // namespace

// Copies the entry, so the instruction outlives a cleared table. A hint at (4, 10, 4) with offset
// (0, 0, 5) gives origin (4.5, 10.5, 4.5), the cell's centre, movingDes (4, 10, 9), the target
// cell's corner, and sqrDistance 25.
IntelligentBot::Instruction IntelligentBot::Instruction::From(const HintInstructions::Entry& entry)
{
    Instruction instruction;
    instruction.origin = glm::vec3(entry.first) + glm::vec3(0.5f);
    instruction.movingDes = glm::vec3(entry.first + entry.second);
    instruction.direction = glm::vec3(entry.second);
    instruction.sqrDistance = SqrLength(instruction.direction);
    return instruction;
}

void IntelligentBot::FindNearestInstruction::Execute()
{
    nearestInstruction = nullptr;
    float best = 0.0f;
    for (const HintInstructions::Entry& entry : *instructionMap) {
        const glm::vec3 d(entry.first - currentPos);
        const float score = d.x * d.x + d.y * d.y + d.z * d.z;
        // The strict comparison lets the hint added first win a tie. With an empty table the
        // result stays null.
        if (!nearestInstruction || score < best) {
            nearestInstruction = &entry;
            best = score;
        }
    }
}

void IntelligentBot::FindNextInstruction::Execute()
{
    nearestInstruction = nullptr;
    float best = 0.0f;
    for (const HintInstructions::Entry& entry : *instructionMap) {
        const glm::vec3 d(entry.first - currentPos);
        // The extra height term favours hints on the bot's own level. If the scale were 10, a hint
        // 3 cells straight up would score 30 + 9 = 39 and lose to one 6 cells away on the level,
        // at 36.
        const float score = heightDiffScale * std::abs(d.y) + d.x * d.x + d.y * d.y + d.z * d.z;
        if (!nearestInstruction || score < best) {
            nearestInstruction = &entry;
            best = score;
        }
    }
}

void IntelligentBot::OnStart()
{
    InitFakeData();
}

void IntelligentBot::InitFakeData()
{
    InitCharacter(MIN_BUDGET, MAX_BUDGET);
    Commons::SetRandomInterval(
        *this, [this] { ChangeNearestInstruction(false); }, INSTRUCTION_SECONDS,
        INSTRUCTION_DEVIATION);
    Commons::SetRandomInterval(*this, [this] { PathFind(); }, PATH_SECONDS, PATH_DEVIATION);
    Random& random = Random::Global();
    // One draw settles the bot's temper for life: about 30% never pause, 50% pause calmly and 20%
    // restlessly.
    const float v = random.Value();
    if (v >= CALM_DRAW && v <= RESTLESS_DRAW) {
        Commons::SetRandomInterval(
            *this, [this] { Chilling(); }, CALM_CHILL_SECONDS, CALM_CHILL_DEVIATION);
    } else if (v > RESTLESS_DRAW) {
        Commons::SetRandomInterval(
            *this, [this] { Chilling(); }, RESTLESS_CHILL_SECONDS, RESTLESS_CHILL_DEVIATION);
    }
    const int life = random.Range(MIN_LIFE_SECONDS, MAX_LIFE_SECONDS + 1);
    Commons::SetTimeout(*this, static_cast<float>(life), [this] { Owner().Destroy(); });
}

// Chooses the hint to follow. Without one, or when forced, it takes the plain nearest; otherwise
// it keeps the current hint until the bot has arrived or is lost, and then uses the
// height-weighted search. With an empty table the current instruction stays as it was.
void IntelligentBot::ChangeNearestInstruction(bool forceChange)
{
    const std::vector<HintInstructions::Entry>& map = HintInstructions::All();
    const glm::vec3 position = Position();
    const glm::ivec3 cell = CommonMath::FloorToInt(position);
    const HintInstructions::Entry* found = nullptr;
    if (!currentInstruction.IsSet() || forceChange) {
        FindNearestInstruction find{&map, cell};
        find.Execute();
        found = find.nearestInstruction;
    } else {
        const float toDes = std::sqrt(SqrLength(currentInstruction.movingDes - position));
        const float arrow = std::sqrt(currentInstruction.sqrDistance);
        const float toOrigin = std::sqrt(SqrLength(currentInstruction.origin - position));
        const float toPoint = std::sqrt(SqrLength(currentDes - position));
        // The threshold is a share of the arrow's length, so a long arrow counts as reached from
        // farther away: at a share of 0.5, a 10-cell arrow ends within 5 units.
        const bool arrived = toDes < changeInstructionThreshold * arrow;
        // Both distances must be large, because a bot properly walking a long path may be far from
        // its hint while still close to its path point.
        const bool lost = toOrigin > LOST_FROM_ORIGIN && toPoint > LOST_FROM_DES;
        if (!arrived && !lost) {
            return;
        }
        FindNextInstruction find{&map, cell, HEIGHT_DIFF_SCALE};
        find.Execute();
        found = find.nearestInstruction;
    }
    if (found) {
        currentInstruction = Instruction::From(*found);
    }
}

void IntelligentBot::PathFind()
{
    const glm::vec3 position = Position();
    // Checked before the instruction, so a bot too far from the player goes even when it has no
    // hint to follow.
    if (SqrLength(PlayerPosition() - position) > LEFT_BEHIND_SQR) {
        Owner().Destroy();
        return;
    }
    if (!currentInstruction.IsSet()) {
        return;
    }
    const auto began = std::chrono::steady_clock::now();
    const glm::ivec3 start = CommonMath::FloorToInt(position);
    glm::ivec3 goal = CommonMath::FloorToInt(currentInstruction.movingDes);
    const BlockType* goalType = World::GetBlockType(goal);
    // An arrow may end in a solid block, where the bot can't stand, so the goal moves to the cell
    // on top: (4, 10, 9) becomes (4, 11, 9). A missing block type counts as solid.
    if (!goalType || !goalType->canBeWalkThrough) {
        goal.y += 1;
    }
    Log::Debug("Start n End {}-{}", CellText(start), CellText(goal));
    const glm::ivec2 corner = BotAIBrain::WindowCorner(glm::vec3(start), glm::vec3(goal));
    // Adding WINDOW and taking the remainder again keeps the offset from 0 to WINDOW - 1 for
    // negative corners, as % keeps the sign: with a window of 16, -3 gives 13. Here the offset
    // serves only the two debug lines.
    const glm::ivec2 offset{
        ((corner.x % BotAIBrain::WINDOW) + BotAIBrain::WINDOW) % BotAIBrain::WINDOW,
        ((corner.y % BotAIBrain::WINDOW) + BotAIBrain::WINDOW) % BotAIBrain::WINDOW};
    Log::Debug("start {}", BotAIBrain::WindowIndex(start, offset));
    Log::Debug("end {}", BotAIBrain::WindowIndex(goal, offset));
    const std::vector<glm::ivec3> path = BotAIBrain::FindPath(start, goal);
    if (path.empty()) {
        Log::Debug("No path found");
        // The old nodes must go, or MovementStep would keep following them over the target that
        // FindLadderAround sets.
        pathNodes.clear();
        FindLadderAround();
        return;
    }
    Log::Debug("Finding path cost: {}",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                   .count());
    pathNodes.clear();
    currentFollowIndex = 0;
    // Read from the back, so the last cell FindPath returned becomes the first stop. Nodes sit at
    // the middle of a cell in x and z but at its floor in y, to match the feet.
    for (auto c = path.rbegin(); c != path.rend(); ++c) {
        pathNodes.emplace_back(static_cast<float>(c->x) + 0.5f, static_cast<float>(c->y),
                               static_cast<float>(c->z) + 0.5f);
    }
    currentDes = pathNodes.front();
}

// The fallback when no path exists: return to the hint's centre, then look for something climbable
// beside it, and failing that choose a hint afresh by plain distance. PathFind tries again on its
// next turn.
void IntelligentBot::FindLadderAround()
{
    const glm::vec3 position = Position();
    if (SqrLength(position - currentInstruction.origin) > AT_ORIGIN_SQR) {
        currentDes = currentInstruction.origin;
        movingDirection = Normalized(currentInstruction.origin - position);
        return;
    }
    for (const glm::ivec3 offset : LADDER_OFFSETS) {
        const glm::vec3 q = position + glm::vec3(offset);
        const BlockType* type = World::GetBlockType(CommonMath::FloorToInt(q));
        if (type && type->canBeClimbed) {
            currentDes = {q.x + 0.5f, q.y, q.z + 0.5f};
            movingDirection = Normalized(q - position);
            return;
        }
    }
    ChangeNearestInstruction(true);
}

void IntelligentBot::CheckDistanceToDes()
{
    // reachThreshold is compared with squared distances, here and in FollowThePath. A zero target
    // also leads on to the path, which is how the bot picks it up again after a climb.
    if (currentDes == glm::vec3(0.0f) || SqrLength(currentDes - Position()) < reachThreshold) {
        FollowThePath();
    }
}

void IntelligentBot::FollowThePath()
{
    const glm::vec3 position = Position();
    int nearest = -1;
    float best = 0.0f;
    // The search starts at the node being followed, so the bot never turns back, yet it may skip
    // ahead: when following node 1 but closest to node 3, and within reach of it, it goes on to
    // node 4.
    for (int i = currentFollowIndex; i < static_cast<int>(pathNodes.size()); ++i) {
        const float d2 = SqrLength(pathNodes[static_cast<size_t>(i)] - position);
        if (nearest < 0 || d2 < best) {
            nearest = i;
            best = d2;
        }
    }
    if (nearest < 0 || best >= reachThreshold) {
        return;
    }
    if (nearest + 1 < static_cast<int>(pathNodes.size())) {
        currentFollowIndex = nearest + 1;
        currentDes = pathNodes[static_cast<size_t>(currentFollowIndex)];
        return;
    }
    // The last node stays as the target after the list is emptied, so the bot still walks right up
    // to it.
    currentDes = pathNodes.back();
    pathNodes.clear();
}

void IntelligentBot::Chilling()
{
    isChilling = true;
    StartRoutine(StopChilling(Random::Global().Range(0.5f, 1.0f)));
}

Routine IntelligentBot::StopChilling(float seconds)
{
    co_await WaitRealSeconds(seconds);
    isChilling = false;
    // MovementStep clears movingDirection at its start, so it's movingVector that carries this
    // random heading on and makes the bot set off a little askew.
    movingDirection = RandomHeading();
    movingVector = movingDirection;
}

glm::ivec3 IntelligentBot::ClimbedCell(glm::vec3 position) const
{
    // The movement module climbs a ladder in the feet's cell, or one just ahead of them.
    const glm::ivec3 feet = CommonMath::FloorToInt(position);
    const BlockType* here = World::GetBlockType(feet);
    if (here && here->canBeClimbed) {
        return feet;
    }
    // Uses movingVector because MovementStep has already zeroed movingDirection by now. At x = 4.6
    // heading along +x, the point ahead is 5.16, in cell 5.
    const glm::vec3 ahead = Normalized(glm::vec3(movingVector.x, 0.0f, movingVector.z));
    return CommonMath::FloorToInt(position + ahead * LADDER_REACH);
}

void IntelligentBot::FaceBlock(glm::ivec3 cell)
{
    const int facing = World::GetBlockDirection(cell);
    // The double remainder maps any stored number to an index from 0 to 3: 6 gives 2 and -1 gives
    // 3.
    movingDirection = FACING_HEADINGS[static_cast<size_t>(((facing % 4) + 4) % 4)];
}

// Sets movingDirection for one step. The cases run in order of priority: pausing, climbing, the
// first step after a climb, then walking to currentDes. Each returns early, so a later case can't
// overwrite its heading.
void IntelligentBot::MovementStep()
{
    NeoMovingModule* module = Module();
    if (!module) {
        return;
    }
    const float verticalSpeed = module->Velocity().y;
    const glm::vec3 position = Position();
    // Starting from zero means that a step which finds no target leaves the bot standing.
    movingDirection = glm::vec3(0.0f);
    if (isChilling) {
        glm::vec3 heading;
        // A pausing bot keeps moving: on about the arrow's level it heads straight for the arrow's
        // end, otherwise it drifts, with a tenth of a random heading mixed in at each step.
        if (std::abs(position.y - currentInstruction.movingDes.y) <= 1.0f) {
            heading = Normalized(currentInstruction.movingDes - position);
        } else {
            heading = Normalized(movingVector + (RandomHeading() - movingVector) * DRIFT_SHARE);
        }
        movingDirection = heading;
        movingVector = heading;
        return;
    }
    if (!pathNodes.empty()) {
        CheckDistanceToDes();
    }
    if (module->IsClimbing()) {
        // The module can report climbing while swimming too; leaving water must not set off the
        // ladder exit below.
        if (!module->IsSwimming()) {
            isClimbingLastFrame = true;
        }
        module->Fly(CLIMB_SPEED);
        // The old target may lie below after the climb, so it's dropped, and FollowThePath chooses
        // again from the nodes left.
        currentDes = glm::vec3(0.0f);
        FaceBlock(ClimbedCell(position));
        return;
    }
    // Runs once, on the first step off the ladder. Hint and path are renewed for the new height,
    // and the bot is then pushed in the facing of the block under its feet, normally the ladder's
    // top, so that it moves onto the ledge rather than slipping back.
    if (isClimbingLastFrame) {
        isClimbingLastFrame = false;
        ChangeNearestInstruction(true);
        PathFind();
        FaceBlock(CommonMath::FloorToInt(position) - glm::ivec3(0, 1, 0));
        return;
    }
    if (SqrLength(currentDes - position) < STAND_SQR) {
        currentDes = glm::vec3(0.0f);
    }
    if (currentDes == glm::vec3(0.0f)) {
        return;
    }
    const glm::vec3 toward = Normalized(currentDes - position);
    // Keeps a fifth of the old heading to soften turns. The result isn't normalised: (1, 0, 0)
    // turning towards (0, 0, 1) gives (0.2, 0, 0.8), and a full reversal gives a length of only
    // 0.6.
    const glm::vec3 heading = movingVector + (toward - movingVector) * STEER_SHARE;
    movingDirection = heading;
    movingVector = heading;
    // The dot product is just the heading's upward part. For a target one cell up and one across,
    // starting from a level heading, it's 0.8 × 0.71, about 0.57.
    const bool risingStep = glm::dot(heading, glm::vec3(0, 1, 0)) > dotProductToJump;
    // Stepping off a ledge: the module asks for a little gravity even while standing, so a fall
    // counts only once the ground has gone.
    const bool falling =
        verticalSpeed < fallThreshold && module->IsGroundedLastFrame() && !module->IsGrounded();
    if ((risingStep || falling) && !module->IsSliding) {
        module->CheatingJump();
        if (const SceneObject* body = figure.Get()) {
            // The next step blends from where the body faces, not from the heading that caused the
            // jump.
            movingVector = body->GetTransform().Forward();
        }
    }
}

} // namespace palomir
