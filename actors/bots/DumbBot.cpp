/*
 * Drives a bot that wanders at random, walking or flying, until its lifetime runs out. Starting up
 * sets the lifetime timer and two repeating timers, then places the bot and perhaps mounts it. The
 * timers change only favourHeight and isFlying, while each physics step picks the heading, may
 * jump and, in flight, corrects the height. The heading lives in movingDirection, where zero means
 * standing, and standing also holds back jumps and height changes.
 */
#include "actors/bots/DumbBot.h"

#include "actors/mounts/MountCatalogue.h"
#include "actors/movement/NeoMovingModule.h"
#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "metagame/mounts/MountDefine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "storage/world/WorldState.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr float FAVOUR_HEIGHT_SECONDS = 3.0f;
constexpr float FLY_STATE_SECONDS = 12.0f;
constexpr int MIN_LIFE_SECONDS = 60;
constexpr int MAX_LIFE_SECONDS = 119;
// Drawn only when the bot stands or wins the even draw in DirectionCheck, so a moving bot takes a
// wholly new heading in about one check in ten.
constexpr float NEW_DIRECTION_CHANCE = 1.0f / 5.0f;
constexpr float STOP_CHANCE_FLYING = 1.0f / 7.0f;
constexpr float STOP_CHANCE_WALKING = 1.0f / 2.0f;
constexpr float STEER_SHARE = 0.3f;
constexpr float JUMP_CHANCE = 1.0f / 5.0f;
constexpr float FLY_TOGGLE_CHANCE = 1.0f / 5.0f;
constexpr int HEIGHT_STEP_MIN = -10;
constexpr int HEIGHT_STEP_MAX = 9;
/// Flying keeps within this of the favourite height.
constexpr float HEIGHT_SLACK = 5.0f;
constexpr float CLIMB_SPEED = 10.0f;

} // namespace

void DumbBot::OnStart()
{
    InitFakeData();
    // Range leaves out its upper bound for integers, hence the + 1: lives run from 60 to 119
    // seconds.
    const int life = Random::Global().Range(MIN_LIFE_SECONDS, MAX_LIFE_SECONDS + 1);
    Commons::SetTimeout(*this, static_cast<float>(life), [this] { Owner().Destroy(); });
}

void DumbBot::InitFakeData()
{
    InitCharacter(MIN_BUDGET, MAX_BUDGET);
    Commons::SetInterval(*this, [this] { ChangeFavourHeight(); }, FAVOUR_HEIGHT_SECONDS);
    Commons::SetInterval(*this, [this] { ChangeFlyState(); }, FLY_STATE_SECONDS);
    // Replaces the header's default of true: about half the bots start in flight, and none do
    // where flying is restricted.
    isFlying = Random::Global().Value() < 0.5f && !IsFlyRestricted();
    PlaceNearby();
    MaybeMount();
}

void DumbBot::PlaceNearby()
{
    const glm::vec3 spawn = WorldState::SpawnPoint();
    const glm::vec3 player = PlayerPosition();
    const glm::vec3 d = player - spawn;
    // NEAR_SPAWN_SQR is a squared distance, so a player within about 6.3 units of the spawn point
    // (√40) gets the bot around the spawn point instead.
    const glm::vec3 centre = glm::dot(d, d) < NEAR_SPAWN_SQR ? spawn : player;
    const glm::vec3 place = FreeStandingPlace(centre + InsideUnitSphere() * PLACE_RADIUS);
    if (NeoMovingModule* module = Module()) {
        module->ForceMoveTo(place);
    } else {
        GetTransform().SetPosition(place);
    }
}

void DumbBot::MaybeMount()
{
    Random& random = Random::Global();
    if (random.Value() >= MOUNT_CHANCE) {
        return;
    }
    const GlobalData* root = GlobalData::Instance().Get();
    // The list must not be empty, since the draw below indexes it with a number from 0 to size -
    // 1.
    if (!root || !root->mountDefine || root->mountDefine->shopMountModels.empty()) {
        return;
    }
    const auto& mounts = root->mountDefine->shopMountModels;
    const auto& info =
        mounts[static_cast<size_t>(random.Range(0, static_cast<int>(mounts.size())))];
    SetMount(MountCatalogue::Find(info->mountID));
}

void DumbBot::OnPhysicsStep()
{
    DirectionCheck();
    JumpCheck();
    NeoMovingModule* module = Module();
    if (!isFlying || !module) {
        return;
    }
    const float height = Position().y;
    const auto favour = static_cast<float>(favourHeight);
    // With a favourite height of 50, a bot at 44 climbs and one at 56 sinks; from 45 to 55 no
    // vertical speed is asked for, which keeps it from bobbing around the exact height.
    if (std::abs(height - favour) > HEIGHT_SLACK) {
        module->Fly(height < favour ? CLIMB_SPEED : -CLIMB_SPEED);
    }
}

void DumbBot::DirectionCheck()
{
    const auto now = static_cast<float>(Clock::GameTime());
    if (now < nextDirectionChangeTime) {
        return;
    }
    Random& random = Random::Global();
    if (movingDirection == glm::vec2(0.0f) || random.Value() < 0.5f) {
        // A walker in this branch turns in 20% of checks, stops in 40% and carries on in 40%,
        // because the stop draw happens only after the turn draw fails.
        if (random.Value() < NEW_DIRECTION_CHANCE) {
            movingDirection = Normalized(InsideUnitCircle());
        } else if (random.Value() < (isFlying ? STOP_CHANCE_FLYING : STOP_CHANCE_WALKING)) {
            movingDirection = glm::vec2(0.0f);
        }
        nextDirectionChangeTime = now + random.Range(1.0f, 3.0f);
        return;
    }
    const glm::vec2 wish = Normalized(InsideUnitCircle());
    // Turns gently by blending in 30% of a random wish: heading (1, 0) with wish (0, 1) gives
    // (0.7, 0.3), a turn of about 23 degrees.
    movingDirection = Normalized(movingDirection + (wish - movingDirection) * STEER_SHARE);
    nextDirectionChangeTime = now + random.Range(0.2f, 1.0f);
}

void DumbBot::JumpCheck()
{
    const auto now = static_cast<float>(Clock::GameTime());
    if (isFlying || now <= nextJumpTime || movingDirection == glm::vec2(0.0f)) {
        return;
    }
    Random& random = Random::Global();
    if (random.Value() < JUMP_CHANCE) {
        if (NeoMovingModule* module = Module()) {
            module->PerformJump();
        }
    }
    // The wait restarts whether or not the draw led to a jump. The early return above leaves it
    // alone, so a bot that has stood for long may jump on its first moving step.
    nextJumpTime = now + random.Range(1.0f, 4.0f);
}

void DumbBot::ChangeFavourHeight()
{
    if (movingDirection == glm::vec2(0.0f)) {
        return;
    }
    favourHeight += Random::Global().Range(HEIGHT_STEP_MIN, HEIGHT_STEP_MAX + 1);
    // A height of 65 raised by 9 would be 74 and is held at 70.
    favourHeight = std::clamp(favourHeight, MIN_FAVOUR_HEIGHT, MAX_FAVOUR_HEIGHT);
}

void DumbBot::ChangeFlyState()
{
    if (IsFlyRestricted()) {
        isFlying = false;
        return;
    }
    if (Random::Global().Value() < FLY_TOGGLE_CHANCE) {
        isFlying = !isFlying;
    }
}

} // namespace palomir
