/*
 * Runs a walking animal as a loop between two components. A routine rewrites the wish direction on
 * a timer, a movement component reads it through Direction(), and the physics step reads the
 * resulting velocity back to choose a clip. currentState ties the step to the greeting: whichever
 * starts a clip records what counts as playing, so the other does not restart or cut it. A tap
 * zeroes the direction and restarts the routine, so a single loop writes the direction at a time.
 */
#include "actors/mobs/BrainlessMobBehaviour.h"

#include "actors/inventory/Toolbar.h"
#include "actors/movement/IVelocityProvider.h"
#include "actors/player/Player.h"
#include "foundation/hub/WorldEventSystem.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/Tween.h"

#include <cmath>

namespace palomir {

namespace {

constexpr float IDLE_SQUARED = 0.1f;
constexpr float FIRST_MIN = 0.5f;
constexpr float FIRST_MAX = 1.0f;
constexpr float REST_MIN = 4.0f;
constexpr float REST_MAX = 5.0f;
constexpr float WALK_MIN = 1.0f;
constexpr float WALK_MAX = 2.0f;
constexpr float AFTER_TAP_SECONDS = 1.0f;
constexpr float TURN_SECONDS = 0.2f;
constexpr float HOP_HEIGHT = 1.0f;
constexpr float HOP_SECONDS = 0.5f;

// The vertical part matters to a walker: its movement normalises the whole vector, then puts fall
// speed in place of y. A pick with y = 0.8 leaves 0.6 sideways, so the animal walks at 0.6 of its
// speed.
glm::vec3 RandomUnitVector(Random& random)
{
    // Uniform on the sphere: a height and an angle.
    const float y = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, 2.0f * 3.14159265f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(a), y, r * std::sin(a)};
}

} // namespace

void BrainlessMobBehaviour::OnStart()
{
    // Looked up once and kept as a plain pointer, so the movement component must already be on the
    // object and stay there while this one steps.
    velocityProvider = Owner().GetComponent<IVelocityProvider>();
    if (Owner().ChildCount() > 0) {
        clipPlayer = Ref<ClipPlayer>(Owner().Child(0).GetComponent<ClipPlayer>());
    }
    voice = Ref<AudioSource>(Owner().GetComponent<AudioSource>());
}

void BrainlessMobBehaviour::OnEnable()
{
    // The direction is not reset on disabling, so an animal enabled again keeps its last one until
    // this wait ends.
    ScheduleWander(Random::Global().Range(FIRST_MIN, FIRST_MAX), true);
}

void BrainlessMobBehaviour::OnDisable()
{
    StopRoutine(wandering);
    wandering = {};
}

void BrainlessMobBehaviour::ScheduleWander(float firstWait, bool realTime)
{
    // Without this stop the old loop would go on beside the new one and could send a tapped animal
    // walking during its pause.
    StopRoutine(wandering);
    wandering = StartRoutine(Wander(firstWait, realTime));
}

Routine BrainlessMobBehaviour::Wander(float firstWait, bool realTime)
{
    if (realTime) {
        co_await WaitRealSeconds(firstWait);
    } else {
        co_await WaitSeconds(firstWait);
    }
    Random& random = Random::Global();
    while (true) {
        direction = RandomUnitVector(random);
        if (random.Value() < idleRate) {
            direction = glm::vec3(0.0f);
            co_await WaitSeconds(random.Range(REST_MIN, REST_MAX));
        } else {
            co_await WaitSeconds(random.Range(WALK_MIN, WALK_MAX));
        }
    }
}

void BrainlessMobBehaviour::OnFixedUpdate()
{
    if (!velocityProvider) {
        return;
    }
    const glm::vec3 v = velocityProvider->Velocity();
    const float s = v.x * v.x + v.z * v.z;
    // With a runThreshold of 0.6, a speed of 0.5 squares to 0.25 and walks, while 0.8 squares to
    // 0.64 and runs. At the default of 0.1 the walk range is empty.
    const ClipTransition& wanted = s < IDLE_SQUARED ? idle : (s < runThreshold ? walk : run);
    // An unset transition leaves the earlier clip playing.
    if (wanted.clip == currentState || !wanted) {
        return;
    }
    currentState = wanted.clip;
    if (ClipPlayer* player = clipPlayer.Get()) {
        player->Play(wanted.clip, FADE_SECONDS).SetSpeed(wanted.speed);
    }
}

void BrainlessMobBehaviour::Interact()
{
    // An item that was used ends the tap here, with no pause, call or greeting.
    if (const Toolbar* toolbar = Toolbar::Instance(); toolbar && toolbar->TryToUse(*this)) {
        return;
    }
    direction = glm::vec3(0.0f);
    ScheduleWander(AFTER_TAP_SECONDS, false);
    WorldEventSystem::Trigger("AnimalInteract");
    if (AudioSource* source = voice.Get(); source && callSound) {
        source->PlayOneShot(callSound);
    }
    Greet();
}

void BrainlessMobBehaviour::Greet()
{
    const Player* player = Player::Instance();
    if (!player) {
        return;
    }
    Transform& t = GetTransform();
    glm::vec3 toPlayer = player->GetTransform().Position() - t.Position();
    const float length = std::sqrt(glm::dot(toPlayer, toPlayer));
    toPlayer = length > 0.0f ? toPlayer / length : glm::vec3(0.0f);
    // A cosine of 0.7 is about 45 degrees to either side. Height counts too, as toPlayer is not
    // flattened.
    if (glm::dot(t.Forward(), toPlayer) > FACING_DOT) {
        if (ClipPlayer* clips = clipPlayer.Get(); clips && interact) {
            clips->Play(interact.clip, FADE_SECONDS);
            // It stands while it greets: counted as idle, so standing does not cut the greeting.
            currentState = idle.clip;
        }
        return;
    }
    // Yaw 0 looks along +z, so a player straight along +x gives 90 degrees. Leaving out y keeps
    // the animal upright.
    const float yaw = glm::degrees(std::atan2(toPlayer.x, toPlayer.z));
    Tween::Rotate(Owner(), EulerToQuat({0.0f, yaw, 0.0f}), TURN_SECONDS).UseGameTime();
    if (Owner().ChildCount() == 0) {
        return;
    }
    SceneObject& model = Owner().Child(0);
    const glm::vec3 rest = model.GetTransform().LocalPosition();
    Tween::StopAll(model, true);
    // k runs from 0 to 1, and 4k(1 - k) is 0 at both ends and 1 at k = 0.5, so the model peaks one
    // unit up and lands where it started.
    Tween::Float(
        Ref<Object>(model), [] { return 0.0f; }, 1.0f, HOP_SECONDS,
        [model = Ref<SceneObject>(model), rest](float k) {
            if (SceneObject* m = model.Get()) {
                m->GetTransform().SetLocalPosition(
                    rest + glm::vec3(0, HOP_HEIGHT * 4.0f * k * (1.0f - k), 0));
            }
        })
        .UseGameTime();
}

} // namespace palomir
