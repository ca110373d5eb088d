/*
 * Steers a flyer by two separate choices, a flat heading and a favourite height. The movement
 * module pulls the heading as a velocity through the provider interface that OnStart hooks up,
 * while the physics step pushes climbs and descents into it with Fly. Timers move the favourite
 * height and hold everything back for the first second.
 */
#include "actors/mobs/FlyingBrainlessMobBehaviour.h"

#include "actors/inventory/Toolbar.h"
#include "actors/movement/NeoMovingModule.h"
#include "foundation/commons/Commons.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

constexpr float HEIGHT_CHANGE_SECONDS = 3.0f;
constexpr float TAKE_OFF_SECONDS = 1.0f;
constexpr float NEW_HEADING_CHANCE = 0.2f;
constexpr float DRIFT = 0.3f;
constexpr int HEIGHT_STEP_MIN = -10;
constexpr int HEIGHT_STEP_MAX = 10;

glm::vec2 RandomHeading(Random& random)
{
    const float a = random.Range(0.0f, 2.0f * 3.14159265f);
    return {std::cos(a), std::sin(a)};
}

} // namespace

void FlyingBrainlessMobBehaviour::OnStart()
{
    if (NeoMovingModule* module = movingModule.Get()) {
        module->mobilityPropertiesProvider = this;
    }
    Commons::SetInterval(*this, [this] { ChangeFavourHeight(); }, HEIGHT_CHANGE_SECONDS);
    Commons::SetTimeout(*this, TAKE_OFF_SECONDS, [this] { readyToFly = true; });
    if (Owner().ChildCount() > 0 && fly) {
        if (auto* clips = Owner().Child(0).GetComponent<ClipPlayer>()) {
            clips->Play(fly.clip, fly.fadeSeconds).SetSpeed(fly.speed);
        }
    }
}

void FlyingBrainlessMobBehaviour::ChangeFavourHeight()
{
    if (movingDirection == glm::vec2(0.0f)) {
        return;
    }
    favourHeight += Random::Global().Range(HEIGHT_STEP_MIN, HEIGHT_STEP_MAX);
    // For example, 55 plus a step of 8 gives 63, which is held at 60.
    favourHeight = std::clamp(favourHeight, MIN_HEIGHT, MAX_HEIGHT);
}

void FlyingBrainlessMobBehaviour::OnFixedUpdate()
{
    if (!readyToFly) {
        return;
    }
    CheckDirection();
    NeoMovingModule* module = movingModule.Get();
    if (!module) {
        return;
    }
    const float height = GetTransform().Position().y;
    const auto favour = static_cast<float>(favourHeight);
    // The slack stops it from bobbing around the favourite. With a favourite of 50 it climbs at 44
    // and is left alone at 46. This also runs while the heading is zero, so a flyer can rise on
    // the spot.
    if (std::abs(height - favour) > HEIGHT_SLACK) {
        module->Fly(height < favour ? CLIMB_SPEED : -CLIMB_SPEED);
    }
}

void FlyingBrainlessMobBehaviour::CheckDirection()
{
    if (Clock::GameTime() < nextDirectionChangeTime) {
        return;
    }
    // The heading is flat: its y is the world's z.
    const glm::vec3 heading{movingDirection.x, 0.0f, movingDirection.y};
    if (heading != glm::vec3(0.0f)) {
        GetTransform().SetRotation(
            EulerToQuat({0.0f, glm::degrees(std::atan2(heading.x, heading.z)), 0.0f}));
    }
    Random& random = Random::Global();
    // A flyer without a heading gets one with chance 0.2 at each try, 1 to 3 s apart. One under
    // way drifts half the time, keeps its heading in 40% of cases and takes a new one in 10%.
    if (movingDirection == glm::vec2(0.0f) || random.Value() < 0.5f) {
        if (random.Value() < NEW_HEADING_CHANCE) {
            movingDirection = RandomHeading(random);
        }
        nextDirectionChangeTime = Clock::GameTime() + random.Range(1.0f, 3.0f);
        return;
    }
    // From (1, 0) toward a random (0, 1) this gives (0.7, 0.3), a turn of about 23 degrees.
    // Scaling back to length 1 keeps the cruise speed constant.
    movingDirection += (RandomHeading(random) - movingDirection) * DRIFT;
    const float length = std::sqrt(glm::dot(movingDirection, movingDirection));
    movingDirection = length > 0.0f ? movingDirection / length : glm::vec2(0.0f);
    nextDirectionChangeTime = Clock::GameTime() + random.Range(0.2f, 1.0f);
}

void FlyingBrainlessMobBehaviour::Interact()
{
    if (const Toolbar* toolbar = Toolbar::Instance()) {
        toolbar->TryToUse(*this);
    }
}

} // namespace palomir
