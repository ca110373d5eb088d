// The animation state machine of every character of the open world.
#pragma once

#include "actors/animation/CharacterAnimationSet.h"
#include "platform/Event.h"
#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace palomir {

class AudioClip;
class AudioSource;
class ClipPlayer;
class ClipState;
struct ControllerHit;
class CostumeController;
class IMobilityPropertiesProvider;
class IVelocityProvider;

/// Chooses a character's looping clip from its movement (idle, walk, run, swim, climb, jump)
/// each physics step, turns its body toward where it moves, and plays one-shots over that:
/// whole-body chains on the base layer (emotes) and upper-body chains on the second (placing,
/// breaking). A locked pose (driving) freezes it all. The player's animator follows the
/// player's wish, so walking into a wall still walks; a bot's follows its actual velocity.
class MountModel;

class CharacterAnimator : public Component {
public:
    /// Squared horizontal speeds: above `MOVING` the character moves, above `RUNNING` it runs.
    static constexpr float MOVING = 0.001f;
    static constexpr float RUNNING = 26.0f;
    /// Physics steps of standing after which idle starts again.
    static constexpr int IDLE_RESTART_STEPS = 100;
    /// The share of the way to its heading that the body turns each step.
    static constexpr float TURN_SHARE = 0.35f;
    static constexpr float ABOUT_TURN = -0.9f;
    /// The upper body's layer fades out over this long when its chain stops.
    static constexpr float BLEND_OUT_SECONDS = 0.1f;

    // --- set by the builder
    /// The player's wish; when set it drives the state instead of the actual velocity.
    IMobilityPropertiesProvider* mobilityPropertiesProvider = nullptr;
    IVelocityProvider* velocityProvider = nullptr;
    /// The body that turns, and that the clips move (it carries the clip player).
    Ref<SceneObject> animateTransform;
    std::shared_ptr<const CharacterAnimationSet> defaultAnimationSet =
        CharacterAnimationSet::Default();
    /// The parts the upper layer moves.
    std::vector<std::string> attackMask{"LeftArm", "RightArm", "Head"};
    /// The mount ridden now, or none: its rider clips override the character's, it turns in
    /// place of the body, and it hears the speed.
    std::function<MountModel*()> ridingMount;
    /// The rig that dresses the body, for characters that wear costumes.
    Ref<CostumeController> costumeController;
    /// Puts the character's outfit on at start: the player's equipped set, a bot's drawn one.
    std::function<void(CostumeController&)> dressOutfit;
    /// Raised true when a whole-body one-shot starts, false when it ends.
    Event<bool> onInjectStateChange;
    /// Plays the states' sounds (footsteps) while the character is on the ground, and hard
    /// landings; without one the character is silent.
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> landingSound;
    /// The downward speed above which a landing on the capsule sounds.
    float landingHitThreshold = 1.0f;
    /// Real seconds after a landing sound before the next may play.
    static constexpr double LANDING_SOUND_GAP = 0.5;

    glm::vec3 Velocity() const;
    bool IsGrounded() const;
    AnimationType CurrentState() const { return currentState; }
    /// The clip the base layer was last asked to play; none while a pose is locked.
    const ClipTransition& PlayingTransition() const { return playingTransition; }

    /// Gives the character its own positional, looping sound source for its footsteps, and the
    /// landing thud.
    void AddSoundSource();
    /// Rebuilds the state clips from the sets (the character's own, then a ridden mount's).
    void BakeAnimationSet();
    void ChangeState(AnimationType state);
    void ForceChangeState(AnimationType state, const ClipTransition& clip);
    void UpdateState();

    /// Freezes the body in a pose (a one-frame clip), facing straight ahead; none unlocks.
    void LockAnimation(std::shared_ptr<AnimationClip> pose);
    /// Ends a locked pose and starts idle.
    void UnlockAnimation();
    bool IsLockingAnimation() const { return stateLockAnimation != nullptr; }
    /// Turns the body, about the vertical only, to look at `target` over `duration`.
    void ForceFacing(glm::vec3 target, float duration);

    /// A whole-body chain: each clip after the other, then back to the state machine. An empty
    /// entry holds the pose before it until stopped; a looping clip plays until stopped.
    void Inject(const std::vector<ClipTransition>& clips);
    void StopInject();
    bool IsInjecting() const;
    /// The same on the upper body, over whatever the legs do.
    void BlendingInject(const std::vector<ClipTransition>& clips);
    void StopBlendingInject();
    bool IsBlending() const;
    /// A named one-shot of the sets ("place", "break"), on the upper body.
    void PlayAction(const std::string& name);

protected:
    void OnStart() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

private:
    void Turn();
    void PlayStateSound(AnimationType state);
    void OnCapsuleHit(const ControllerHit& hit);
    void CheckAndPlay(const ClipTransition& clip);
    void NextInject();
    void NextBlendingInject();
    ClipPlayer* Player() const;
    std::vector<const CharacterAnimationSet*> Sets() const;
    const CharacterAnimationSet* RiderOverride() const;

    std::map<AnimationType, ClipTransition> bakeAnim;
    std::map<AnimationType, std::shared_ptr<AudioClip>> bakeAudio;
    double delayLandingSound = 0.0;
    std::vector<ClipTransition> idles;
    const CharacterAnimationSet* bakedAnimMount = nullptr;
    glm::vec3 currentVelocity{0.0f};
    float speed = 0.0f;
    std::shared_ptr<AnimationClip> stateLockAnimation;
    ClipTransition playingTransition;
    Ref<ClipState> injectingState;
    Subscription injectEnd;
    std::vector<ClipTransition> injectingClips;
    Ref<ClipState> blendingState;
    Subscription blendingEnd;
    std::vector<ClipTransition> blendingClips;
    int idleTime = IDLE_RESTART_STEPS;
    AnimationType currentState = AnimationType::None;
    bool started = false;
};

} // namespace palomir
