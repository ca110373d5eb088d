// A walking animal: it wanders, idles, and answers a tap.
#pragma once

#include "actors/camera/IInteractable.h"
#include "actors/mobs/ChunkBindedMob.h"
#include "actors/mobs/IDirectionProvider.h"
#include "platform/Routine.h"
#include "platform/animation/ClipTransition.h"

#include <memory>

namespace palomir {

class AudioClip;
class AudioSource;
class ClipPlayer;
class IVelocityProvider;

/// Picks a new random direction every 1-2 s of game time, or stands still for 4-5 s with chance
/// `idleRate`; its movement module walks it there. Plays idle, walk or run by its horizontal
/// speed. A tap uses the held item on it first (the remover); otherwise it stops, calls, and
/// plays its greeting when it faces the player, or turns to the player and hops.
class BrainlessMobBehaviour : public ChunkBindedMob,
                              public IDirectionProvider,
                              public IInteractable {
public:
    /// The player counts as in front within this cosine.
    static constexpr float FACING_DOT = 0.7f;
    static constexpr float FADE_SECONDS = 0.1f;

    float idleRate = 0.5f;
    /// Squared horizontal speeds below 0.1 idle, below this walk, at or above run.
    float runThreshold = 0.1f;
    ClipTransition idle;
    ClipTransition run;
    ClipTransition walk;
    ClipTransition interact;
    /// The animal's call, heard when it is tapped.
    std::shared_ptr<AudioClip> callSound;

    glm::vec3 Direction() const override { return direction; }
    void Interact() override;
    void OnHoldOn() override {}
    void OnFixedUpdate() override;

    /// The clip playing now.
    const std::shared_ptr<AnimationClip>& CurrentClip() const { return currentState; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Wander(float firstWait, bool realTime);
    void ScheduleWander(float firstWait, bool realTime);
    void Greet();

    glm::vec3 direction{0.0f};
    IVelocityProvider* velocityProvider = nullptr;
    Ref<ClipPlayer> clipPlayer;
    Ref<AudioSource> voice;
    std::shared_ptr<AnimationClip> currentState;
    RoutineHandle wandering;
};

} // namespace palomir
