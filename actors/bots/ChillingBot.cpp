/*
 * Drives a bot that tours points of interest until it decides to leave. The points are planned
 * once into a list that all these bots share, from the spawn area and from chunks with much
 * building. Two routines then run side by side: ChangePoint chooses the next point on a timer,
 * while BehaviourLoop steers toward whichever point is current. They meet in visitingPointIndex,
 * movingDirection and destinationY, which the physics step uses to correct the height. A periodic
 * check raises the goal when the bot is stuck, and the leaving flag ends both routines.
 */
#include "actors/bots/ChillingBot.h"

#include "actors/movement/NeoMovingModule.h"
#include "foundation/commons/Commons.h"
#include "platform/Random.h"
#include "storage/legacy/WorldData.h"
#include "storage/world/WorldState.h"

#include <cmath>

namespace palomir {

namespace {

// Both ends of these whole-number ranges can be drawn, since the draws add 1 to the upper one:
// offsets run from -20 to 19.
constexpr int SPAWN_SPREAD_MIN = -20;
constexpr int SPAWN_SPREAD_MAX = 19;
constexpr int HEAT_SPREAD_MIN = -5;
constexpr int HEAT_SPREAD_MAX = 4;
/// Points hover at an absolute height in this range.
constexpr int POINT_HEIGHT_MIN = 25;
constexpr int POINT_HEIGHT_MAX = 39;
/// Busier chunks pass a draw in this range more often.
constexpr int HEAT_DRAW_MAX = 149;
constexpr float NEAR_POINT_MIN = 0.2f;
constexpr float NEAR_POINT_MAX = 5.0f;
/// Block ids that do not count as building.
constexpr uint8_t UNBUILT_IDS[] = {0, 13, 14, 15};

// Rolled at every change of point, including the first one during setup. By this roll alone a bot
// survives five changes with a chance of 0.8^5, about 0.33.
constexpr float LEAVE_CHANCE = 2.0f / 10.0f;
constexpr float LEAVE_WHEN_SEEN_CHANCE = 9.0f / 10.0f;
constexpr float SEEN_SHARE = 0.8f;
constexpr float FLY_TOGGLE_CHANCE = 1.0f / 20.0f;
constexpr float START_AT_POINT_CHANCE = 4.0f / 5.0f;
constexpr float RANDOM_POINT_CHANCE = 7.0f / 8.0f;
constexpr float STUCK_SECONDS = 0.5f;
constexpr int FLY_CHOICE_MIN_SECONDS = 1;
constexpr int FLY_CHOICE_MAX_SECONDS = 4;
/// Within this (squared) of its new point the bot waits only briefly.
constexpr float CLOSE_SQR = 8.0f;
// Squared like the other SQR values: the bot has arrived within about 2.24 units of its goal.
constexpr float ARRIVED_SQR = 5.0f;
constexpr float GOAL_JITTER = 0.5f;
constexpr float WANDER_SHARE = 0.3f;
constexpr float STEER_SECONDS = 0.3f;
constexpr float LOOP_SECONDS = 0.05f;
// Squared distance covered between two checks: less than about 0.71 units in half a second counts
// as stuck.
constexpr float STUCK_SQR = 0.5f;
constexpr float HEIGHT_SLACK = 2.0f;
constexpr float CLIMB_SPEED = 10.0f;

bool CountsAsBuilt(uint8_t id)
{
    for (const uint8_t unbuilt : UNBUILT_IDS) {
        if (id == unbuilt) {
            return false;
        }
    }
    return true;
}

// Adds points for one chunk if it passes the draw. A count of 75, if above MIN_HEAT, passes for
// draws 0 to 75, which is 76 of 150; from 149 up the draw cannot reject it.
void AddHeatPoints(const WorldData::HeatEntry& entry, std::vector<glm::vec3>& points)
{
    Random& random = Random::Global();
    if (entry.count <= ChillingBot::MIN_HEAT || entry.count < random.Range(0, HEAT_DRAW_MAX + 1)) {
        return;
    }
    int k = 0;
    glm::vec3 sum{0.0f};
    for (const SporadicBlock& block : entry.chunk->sporadicBlocks) {
        if (!CountsAsBuilt(block.blockID)) {
            continue;
        }
        sum += glm::vec3(entry.coord.Point1DTo3DGlobal(block.index));
        ++k;
    }
    // A single block would yield no points, and none at all would divide by zero below.
    if (k <= 1) {
        return;
    }
    const glm::vec3 c = sum / static_cast<float>(k);
    // Each pass adds two points, one high above the area and one at most 5 units from the centre
    // of the built blocks. Five blocks give two passes and so four points.
    for (int i = 0; i < k / 2; ++i) {
        points.emplace_back(
            c.x + static_cast<float>(random.Range(HEAT_SPREAD_MIN, HEAT_SPREAD_MAX + 1)),
            static_cast<float>(random.Range(POINT_HEIGHT_MIN, POINT_HEIGHT_MAX + 1)),
            c.z + static_cast<float>(random.Range(HEAT_SPREAD_MIN, HEAT_SPREAD_MAX + 1)));
        const glm::vec3 near = BotCharacter::InsideUnitSphere();
        points.push_back(c + near * random.Range(NEAR_POINT_MIN, NEAR_POINT_MAX));
    }
}

} // namespace

// Shared by all bots of this kind. Empty and dropped mean the same to VisitPoints: plan again on
// the next request.
std::optional<std::vector<glm::vec3>> ChillingBot::needToVisitPoint = std::vector<glm::vec3>{};

// The reference points into the shared list, so it must not be kept across a call that plans or
// drops the points.
const std::vector<glm::vec3>& ChillingBot::VisitPoints()
{
    if (!needToVisitPoint || needToVisitPoint->empty()) {
        PlaningVisitPoint();
    }
    static const std::vector<glm::vec3> none;
    return needToVisitPoint ? *needToVisitPoint : none;
}

glm::vec3 ChillingBot::GetVisitPoint(int index)
{
    const std::vector<glm::vec3>& points = VisitPoints();
    const int n = static_cast<int>(points.size());
    // Wraps any index into the list, negative ones too: with 10 points, 12 gives 2 and -1 gives 9.
    // A bot may hold an index from an earlier, longer list. The list must not be empty.
    return points[static_cast<size_t>(((index % n) + n) % n)];
}

void ChillingBot::PlaningVisitPoint()
{
    Random& random = Random::Global();
    std::vector<glm::vec3> points;
    const glm::vec3 s = WorldState::SpawnPoint();
    for (int i = 0; i < SPAWN_POINTS; ++i) {
        const auto a = static_cast<float>(random.Range(SPAWN_SPREAD_MIN, SPAWN_SPREAD_MAX + 1));
        const auto b = static_cast<float>(random.Range(SPAWN_SPREAD_MIN, SPAWN_SPREAD_MAX + 1));
        const auto h = static_cast<float>(random.Range(POINT_HEIGHT_MIN, POINT_HEIGHT_MAX + 1));
        points.emplace_back(s.x + a, h, s.z + b);
    }
    // Worlds kept in regions have no heat map: their bots see the spawn area only.
    if (auto* wholeFile = dynamic_cast<WorldData*>(WorldState::WorldData())) {
        for (const WorldData::HeatEntry& entry : wholeFile->GennerateHeatMap()) {
            // AddHeatPoints reads the chunk's blocks without a check, so entries without a chunk
            // stop here.
            if (entry.chunk) {
                AddHeatPoints(entry, points);
            }
        }
    }
    needToVisitPoint = std::move(points);
}

void ChillingBot::DropVisitPoints()
{
    needToVisitPoint.reset();
}

// Compares squared distances and skips points at or within the minimum: with a minimum of 4 and
// candidates at 3, 9 and 25, the one at 9 wins. If nothing qualifies the result is 0, even when
// index 0 is ignored.
int ChillingBot::FindNearestVisitPoint(glm::vec3 pos, float minSqrDistance,
                                       const std::vector<int>& ignoreIndex)
{
    const std::vector<glm::vec3>& points = VisitPoints();
    int nearest = 0;
    float best = 0.0f;
    bool found = false;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (std::find(ignoreIndex.begin(), ignoreIndex.end(), i) != ignoreIndex.end()) {
            continue;
        }
        const glm::vec3 d = points[static_cast<size_t>(i)] - pos;
        const float d2 = glm::dot(d, d);
        if (d2 > minSqrDistance && (!found || d2 < best)) {
            nearest = i;
            best = d2;
            found = true;
        }
    }
    return nearest;
}

void ChillingBot::OnStart()
{
    InitFakeData();
    // Setup already chooses a point and may decide to leave, in which case no routine is started.
    if (!leaving) {
        StartRoutine(ChangePoint());
    }
}

void ChillingBot::InitFakeData()
{
    InitCharacter(MIN_BUDGET, MAX_BUDGET);
    GetVisitPoint(0);
    // Must come before the start position is chosen, because GetIdealPosition reads the index set
    // here.
    ChangeToRandomPoint();
    Random& random = Random::Global();
    const glm::vec3 start = FreeStandingPlace(
        random.Value() < START_AT_POINT_CHANCE ? GetIdealPosition() : WorldState::SpawnPoint());
    if (NeoMovingModule* module = Module()) {
        module->ForceMoveTo(start);
    } else {
        GetTransform().SetPosition(start);
    }
    // Gives the first stuck check a true starting position instead of a jump from an older one.
    lastPost = start;
    if (leaving) {
        return;
    }
    StartRoutine(BehaviourLoop());
    Commons::SetIntervalUnscaledTime(*this, [this] { CheckStuck(); }, STUCK_SECONDS);
    const int delay = random.Range(FLY_CHOICE_MIN_SECONDS, FLY_CHOICE_MAX_SECONDS + 1);
    Commons::SetTimeout(*this, static_cast<float>(delay), [this] {
        isFlying = Random::Global().Value() < 0.5f && !IsFlyRestricted();
    });
}

void ChillingBot::Leave()
{
    // Code that is still running after this call checks the flag to stop, so it is set before the
    // object is destroyed.
    leaving = true;
    Owner().Destroy();
}

void ChillingBot::ChangeVisitngPoint(int index)
{
    const std::vector<glm::vec3>& points = VisitPoints();
    if (points.empty()) {
        return;
    }
    visitingPointIndex = index;
    visitedIndex.push_back(index);
    Random& random = Random::Global();
    // Repeated visits count too, since the index is added without a search. With 10 points the
    // ninth entry crosses the share; a bot that then stays starts over with an empty list.
    if (static_cast<float>(visitedIndex.size()) > SEEN_SHARE * static_cast<float>(points.size())) {
        if (random.Value() < LEAVE_WHEN_SEEN_CHANCE) {
            Leave();
            return;
        }
        visitedIndex.clear();
    }
    if (random.Value() < FLY_TOGGLE_CHANCE) {
        // Where flying is restricted this can only switch flying off.
        isFlying = !isFlying && !IsFlyRestricted();
    }
    if (random.Value() < LEAVE_CHANCE) {
        Leave();
    }
}

void ChillingBot::ChangeToRandomPoint()
{
    const int n = static_cast<int>(VisitPoints().size());
    ChangeVisitngPoint(Random::Global().Range(0, n));
}

void ChillingBot::ChangeToNearestPoint()
{
    // Measures from the current visiting point, not from where the bot stands.
    ChangeVisitngPoint(FindNearestVisitPoint(GetIdealPosition(), minSqrDistance, visitedIndex));
}

glm::vec3 ChillingBot::GetIdealPosition() const
{
    return GetVisitPoint(visitingPointIndex);
}

// Works by time, not arrival: the next point may be chosen while the bot is still on its way. A
// far point gets 5 to 9 whole seconds, a close one 0.4 to 1, plus 0.1 either way.
Routine ChillingBot::ChangePoint()
{
    Random& random = Random::Global();
    while (!leaving) {
        if (random.Value() < RANDOM_POINT_CHANCE) {
            ChangeToRandomPoint();
        } else {
            ChangeToNearestPoint();
        }
        if (leaving) {
            co_return;
        }
        const glm::vec3 d = GetIdealPosition() - Position();
        if (glm::dot(d, d) < CLOSE_SQR) {
            co_await WaitRealSeconds(random.Range(0.4f, 1.0f));
        } else {
            co_await WaitRealSeconds(static_cast<float>(random.Range(5, 10)));
        }
        co_await WaitRealSeconds(0.1f);
    }
}

Routine ChillingBot::BehaviourLoop()
{
    while (!leaving) {
        co_await MoveTo();
        co_await WaitRealSeconds(LOOP_SECONDS);
    }
}

Routine ChillingBot::MoveTo()
{
    glm::vec3 target = GetIdealPosition();
    auto farFrom = [this](glm::vec3 t) {
        const glm::vec3 d = t - Position();
        return glm::dot(d, d) > ARRIVED_SQR;
    };
    while (farFrom(target)) {
        // The goal is read again each round, so a new point or a raised offset takes effect in the
        // middle of a walk.
        target = GetIdealPosition() + InsideUnitSphere() * GOAL_JITTER +
                 glm::vec3(0.0f, avoidCollisionModY, 0.0f);
        const glm::vec3 d = Normalized(target - Position());
        const glm::vec3 wander = InsideUnitSphere();
        glm::vec2 flat{d.x, d.z};
        // Moves the heading 30% toward a random one: heading (1, 0) with wander (0, 1) gives (0.7,
        // 0.3) before it is normalized.
        flat += (glm::vec2(wander.x, wander.z) - flat) * WANDER_SHARE;
        movingDirection = Normalized(flat);
        destinationY = target.y;
        co_await WaitRealSeconds(STEER_SECONDS);
    }
    // A zero direction also tells CheckStuck that the bot stands still on purpose.
    movingDirection = glm::vec2(0.0f);
}

void ChillingBot::OnPhysicsStep()
{
    NeoMovingModule* module = Module();
    if (!module) {
        return;
    }
    const float height = Position().y;
    // The slack leaves a band around the goal without correction: at height 30, a goal of 33 asks
    // for +10, while one of 31 asks for nothing.
    if (std::abs(destinationY - height) > HEIGHT_SLACK) {
        module->Fly(destinationY >= height ? CLIMB_SPEED : -CLIMB_SPEED);
    }
}

void ChillingBot::CheckStuck()
{
    // Comes before the stuck test, which may switch flying on again in the same call.
    if (const NeoMovingModule* module = Module(); module && module->IsGrounded()) {
        isFlying = false;
    }
    const glm::vec3 position = Position();
    deltaMove = position - lastPost;
    lastPost = position;
    if (glm::dot(deltaMove, deltaMove) < STUCK_SQR && movingDirection != glm::vec2(0.0f)) {
        isFlying = !IsFlyRestricted();
        // Grows by one for each stuck check in a row, so after three the goal lies 3 units higher;
        // the first check that finds the bot moving, or without a direction, resets it.
        avoidCollisionModY += 1.0f;
    } else {
        avoidCollisionModY = 0.0f;
    }
}

} // namespace palomir
