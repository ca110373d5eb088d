/*
 * Enabling starts an endless routine that makes a copy, hands it its own destruction timer and
 * sleeps, so the spawner keeps no list of its copies.
 */
#include "foundation/scene/PeriodicSpawner.h"

#include "foundation/scene/DelayDestroyObject.h"
#include "platform/Random.h"

namespace palomir {

namespace {

constexpr float COPY_LIFETIME_SECONDS = 10.0f;
constexpr float SPAWN_PERIOD_SECONDS = 1.0f;

/// Uniform in the unit ball, by rejection.
glm::vec3 InsideUnitSphere()
{
    // Points of the cube outside the ball are drawn again: (0.9, 0.9, 0) has a squared length of
    // 1.62 and is refused. About half the draws pass.
    for (;;) {
        Random& random = Random::Global();
        const glm::vec3 p{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                          random.Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) {
            return p;
        }
    }
}

} // namespace

void PeriodicSpawner::OnEnable()
{
    StartRoutine(Spawn());
}

Routine PeriodicSpawner::Spawn()
{
    for (;;) {
        const glm::vec3 jitter = InsideUnitSphere();
        // Dropping z keeps the copies in the spawner's own z plane, at most 1 unit away.
        const glm::vec3 position = GetTransform().Position() + glm::vec3(jitter.x, jitter.y, 0.0f);
        auto copy = SceneObject::Instantiate(spawnTemplate);
        if (copy) {
            copy->GetTransform().SetPositionAndRotation(position, glm::quat(1, 0, 0, 0));
            auto& timer = copy->AddComponent<DelayDestroyObject>();
            timer.DelayTime = COPY_LIFETIME_SECONDS;
        }
        co_await WaitSeconds(SPAWN_PERIOD_SECONDS);
    }
}

} // namespace palomir
