/*
 * Moves the fish of a tank one at a time, from a routine that runs between enable and disable. A
 * move picks a random point, turns the fish towards it while it swims there, and levels the fish
 * when the swim completes. Targets and headings are worked out in the tank's space, and the tank's
 * own rotation is multiplied in just before a turn is handed to the tween.
 */
#include "blocklogic/decoration/FishTankBehaviour.h"

#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Tween.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>

namespace palomir {

namespace {

/// A turn that looks along `direction` with the vertical up; none for a zero direction.
glm::quat Facing(glm::vec3 direction, glm::quat fallback)
{
    if (glm::dot(direction, direction) < 1e-10f) {
        return fallback;
    }
    const glm::vec3 forward = glm::normalize(direction);
    // Within about 2.6 degrees of straight up or down the direction is nearly parallel to the up
    // vector, which leaves the look rotation without a defined roll.
    if (std::abs(forward.y) > 0.999f) {
        return fallback;
    }
    return glm::quatLookAtLH(forward, glm::vec3(0.0f, 1.0f, 0.0f));
}

/// Only the heading of a turn, levelled.
glm::quat Level(glm::quat rotation)
{
    glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    forward.y = 0.0f;
    return Facing(forward, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace

void FishTankBehaviour::OnEnable()
{
    moves =
        Commons::SetRandomInterval(*this, [this] { FishMove(); }, MOVE_INTERVAL, MOVE_DEVIATION);
    FishMove();
}

void FishTankBehaviour::OnDisable()
{
    Routines::Stop(moves);
}

void FishTankBehaviour::FishMove()
{
    if (fishes.empty()) {
        return;
    }
    Random& random = Random::Global();
    SceneObject* fish =
        fishes[static_cast<size_t>(random.Range(0, static_cast<int>(fishes.size())))].Get();
    if (!fish) {
        return;
    }
    ++moveCount;
    const glm::vec3 target{random.Range(SWIM_MIN.x, SWIM_MAX.x),
                           random.Range(SWIM_MIN.y, SWIM_MAX.y),
                           random.Range(SWIM_MIN.z, SWIM_MAX.z)};
    // The longest swim across the water is about 0.82 units, or 0.99 s, and levelling adds 0.5 s,
    // so a move 1 s later can find this fish still turning.
    Tween::StopAll(*fish);
    Transform& transform = fish->GetTransform();
    const glm::vec3 from = transform.LocalPosition();
    const float seconds = glm::length(target - from) * SECONDS_PER_UNIT;
    const glm::quat tank = Owner().GetTransform().Rotation();
    // The fallback is the local rotation, so multiplying by the tank's rotation gives the turn the
    // fish already has.
    const glm::quat heading = Facing(target - from, transform.LocalRotation());
    Tween::Rotate(*fish, tank * heading, TURN_SECONDS).SetEase(Ease::QuadOut).UseGameTime();
    // The completion runs later, when the fish or the tank may be gone, so it holds Refs and tests
    // both.
    const Ref<SceneObject> swimmer(fish);
    const Ref<SceneObject> self(Owner());
    Tween::MoveLocal(*fish, target, seconds)
        .SetEase(Ease::QuadOut)
        .UseGameTime()
        .OnComplete([swimmer, self, heading] {
            SceneObject* f = swimmer.Get();
            SceneObject* tankObject = self.Get();
            if (f && tankObject) {
                const glm::quat level = tankObject->GetTransform().Rotation() * Level(heading);
                Tween::Rotate(*f, level, LEVEL_SECONDS).SetEase(Ease::QuadOut).UseGameTime();
            }
        });
}

} // namespace palomir
