/*
 * Chooses and plays a character's clips from its movement, turns the body or its mount, and drives
 * footstep and landing sounds. Once OnStart has baked the clips, each physics step reads the
 * velocity, turns, and lets UpdateState pick a state, which ChangeState and CheckAndPlay put on
 * the base layer. Inject runs a chain of whole-body clips on that same layer until movement
 * cancels it, while BlendingInject runs a chain on a masked second layer alongside the states.
 * Both chains advance through clip-end callbacks. The physics step does nothing while an animation
 * lock is held.
 */
#include "actors/animation/CharacterAnimator.h"

#include "actors/effects/SynthSounds.h"
#include "actors/mounts/MountModel.h"
#include "actors/movement/IMobilityPropertiesProvider.h"
#include "actors/movement/IVelocityProvider.h"
#include "metagame/costume/CostumeController.h"
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Tween.h"

#include <cmath>

namespace palomir {

namespace {

constexpr int BASE_LAYER = 0;
constexpr int ATTACK_LAYER = 1;
constexpr float TINY = 1e-5f;
/// Footsteps are heard in full within the first distance, and fade out by the second.
constexpr float FOOTSTEPS_NEAR = 2.0f;
constexpr float FOOTSTEPS_FAR = 16.0f;

/// The state clips the bake takes, besides idle.
constexpr AnimationType BAKE_ANIM_LIST[] = {
    AnimationType::Run,       AnimationType::Walk,         AnimationType::Swim,
    AnimationType::SwimIdle,  AnimationType::Ridding,      AnimationType::Climb,
    AnimationType::ClimbIdle, AnimationType::ClimbReverse, AnimationType::Jump,
};

// Gives a unit heading on the ground plane: (3, 5, 4) becomes (0.6, 0, 0.8). Near-vertical input
// gives exactly zero instead of a division by almost nothing, and callers test for that with ==.
glm::vec3 Flat(glm::vec3 v)
{
    v.y = 0.0f;
    const float length = std::sqrt(v.x * v.x + v.z * v.z);
    return length <= TINY ? glm::vec3(0.0f) : v / length;
}

/// Starts a clip on a layer from its beginning, at its speed, fading over its fade time.
ClipState& Start(ClipLayer& layer, const ClipTransition& clip, float fade)
{
    ClipState& state = layer.State(clip.clip);
    // A clip played backwards has to begin at its end.
    state.SetTime(clip.speed < 0.0f ? clip.clip->Length() : 0.0f);
    state.SetSpeed(clip.speed);
    return layer.Play(state, fade);
}

} // namespace

ClipPlayer* CharacterAnimator::Player() const
{
    SceneObject* body = animateTransform.Get();
    return body ? body->GetComponent<ClipPlayer>() : nullptr;
}

std::vector<const CharacterAnimationSet*> CharacterAnimator::Sets() const
{
    // The mount's set goes last because the lookups prefer later sets. The pointers are borrowed
    // from their owners, so use the list at once rather than keep it.
    std::vector<const CharacterAnimationSet*> sets{defaultAnimationSet.get()};
    if (const CharacterAnimationSet* rider = RiderOverride()) {
        sets.push_back(rider);
    }
    return sets;
}

glm::vec3 CharacterAnimator::Velocity() const
{
    if (mobilityPropertiesProvider) {
        return mobilityPropertiesProvider->Velocity();
    }
    return velocityProvider ? velocityProvider->Velocity() : glm::vec3(0.0f);
}

bool CharacterAnimator::IsGrounded() const
{
    return velocityProvider && velocityProvider->IsGrounded();
}

const CharacterAnimationSet* CharacterAnimator::RiderOverride() const
{
    const MountModel* mount = ridingMount ? ridingMount() : nullptr;
    return mount ? mount->playerAnimOverride.get() : nullptr;
}

void CharacterAnimator::BakeAnimationSet()
{
    const std::vector<const CharacterAnimationSet*> sets = Sets();
    bakedAnimMount = RiderOverride();
    bakeAnim.clear();
    bakeAudio.clear();
    for (const AnimationType type : BAKE_ANIM_LIST) {
        const auto clips = CharacterAnimationSet::GetAnimation(type, sets);
        // A state takes the first of its clips; one with none gets an empty transition, which
        // CheckAndPlay ignores. Idle is kept apart as a full list and has no sound entry, so
        // entering idle stops the state sound.
        bakeAnim[type] = clips.empty() ? ClipTransition{} : clips.front();
        bakeAudio[type] = CharacterAnimationSet::GetAudio(type, sets);
    }
    idles = CharacterAnimationSet::GetAnimation(AnimationType::Idle, sets);
}

void CharacterAnimator::OnStart()
{
    started = true;
    BakeAnimationSet();
    if (!animateTransform) {
        animateTransform = Ref<SceneObject>(Owner());
    }
    SceneObject& body = *animateTransform;
    ClipPlayer* player = body.GetComponent<ClipPlayer>();
    if (!player) {
        player = &body.AddComponent<ClipPlayer>();
    }
    if (!idles.empty() && idles.front()) {
        playingTransition = idles.front();
        Start(player->Layer(BASE_LAYER), idles.front(), 0.0f);
        currentState = AnimationType::Idle;
    }
    ClipLayer& attack = player->Layer(ATTACK_LAYER);
    // The mask confines this layer to the parts in attackMask, so the base layer still moves the
    // rest while an action plays.
    attack.SetMask(BodyMask{attackMask});
    attack.Stop();
    if (CostumeController* rig = costumeController.Get(); rig && dressOutfit) {
        dressOutfit(*rig);
    }
    if (CharacterController* capsule = Owner().GetComponent<CharacterController>()) {
        capsule->OnHit().Subscribe(*this, [this](const ControllerHit& hit) { OnCapsuleHit(hit); });
    }
}

void CharacterAnimator::AddSoundSource()
{
    auto& source = Owner().AddComponent<AudioSource>();
    source.SetLoop(true);
    source.SetDistances(FOOTSTEPS_NEAR, FOOTSTEPS_FAR);
    audioSource = Ref<AudioSource>(source);
    landingSound = SynthSounds::Landing();
}

void CharacterAnimator::OnFrame()
{
    // State sounds are silent in the air.
    if (AudioSource* source = audioSource.Get()) {
        source->SetVolume(IsGrounded() ? 1.0f : 0.0f);
    }
}

void CharacterAnimator::PlayStateSound(AnimationType state)
{
    AudioSource* source = audioSource.Get();
    if (!source) {
        return;
    }
    source->Stop();
    const auto found = bakeAudio.find(state);
    if (found != bakeAudio.end() && found->second) {
        source->SetClip(found->second);
        source->Play();
    }
}

void CharacterAnimator::OnCapsuleHit(const ControllerHit& hit)
{
    AudioSource* source = audioSource.Get();
    const double now = Clock::RealTime();
    // A landing counts when the capsule was moving down and the velocity of the last physics step
    // was faster downwards than the threshold: with a threshold of 5, -6 sounds and -3 does not.
    // Hits within the gap after one sound are ignored.
    if (!source || !landingSound || now < delayLandingSound || hit.moveDirection.y >= 0.0f ||
        currentVelocity.y >= -landingHitThreshold) {
        return;
    }
    // OnFrame may have muted the source in the air, which would swallow the landing sound.
    source->SetVolume(1.0f);
    source->PlayOneShot(landingSound);
    delayLandingSound = now + LANDING_SOUND_GAP;
}

void CharacterAnimator::OnPhysicsStep()
{
    if (IsLockingAnimation() || !started) {
        return;
    }
    currentVelocity = Velocity();
    // This is the square of the horizontal speed: velocity (3, -2, 4) gives 25, not 5. MOVING and
    // RUNNING are compared with it, so they have to be squares too.
    speed = currentVelocity.x * currentVelocity.x + currentVelocity.z * currentVelocity.z;
    if (RiderOverride() != bakedAnimMount) {
        BakeAnimationSet();
        // The state stays, its clip changes: play it again from the new bake.
        currentState = AnimationType::None;
        idleTime = IDLE_RESTART_STEPS;
    }
    Turn();
    UpdateState();
}

void CharacterAnimator::Turn()
{
    MountModel* mount = ridingMount ? ridingMount() : nullptr;
    SceneObject* body = mount ? &mount->Owner() : animateTransform.Get();
    if (!body) {
        return;
    }
    glm::vec3 heading = Flat(currentVelocity);
    if (heading == glm::vec3(0.0f)) {
        return;
    }
    Transform& t = body->GetTransform();
    const glm::vec3 forward = t.Forward();
    // An about-turn goes through the side, not through a flip.
    if (glm::dot(forward, heading) < ABOUT_TURN) {
        heading = Flat(t.Right());
    }
    // Covers a fixed share of the gap per step, so the turn slows as it closes. With a share of
    // 0.2, forward (0, 0, 1) and heading (1, 0, 0) give (0.2, 0, 0.8).
    const glm::vec3 look = forward + (heading - forward) * TURN_SHARE;
    if (look.x * look.x + look.z * look.z > TINY) {
        t.LookAt(t.Position() + look, t.Up());
    }
}

// The first matching case wins, in the order swimming, climbing, jumping, moving, idle. The first
// four go through ChangeState, which ends an injected chain; standing still lets the chain play
// on.
void CharacterAnimator::UpdateState()
{
    if (!velocityProvider) {
        return;
    }
    if (velocityProvider->IsSwimming()) {
        ChangeState(speed > MOVING ? AnimationType::Swim : AnimationType::SwimIdle);
        return;
    }
    if (playingTransition.clip &&
        playingTransition.clip == bakeAnim[AnimationType::SwimIdle].clip) {
        // Out of the water the treading clip would otherwise play on until the idle counter ran
        // out.
        idleTime = IDLE_RESTART_STEPS;
    }
    if (velocityProvider->IsClimbing()) {
        const float climbing = velocityProvider->ClimbingVelocity();
        ChangeState(climbing > 0.0f   ? AnimationType::Climb
                    : climbing < 0.0f ? AnimationType::ClimbReverse
                                      : AnimationType::ClimbIdle);
        return;
    }
    if (MountModel* mount = ridingMount ? ridingMount() : nullptr) {
        mount->SetSpeed(speed);
    }
    if (velocityProvider->IsJump()) {
        ChangeState(AnimationType::Jump);
        return;
    }
    if (speed > MOVING) {
        // Keeps the counter full while moving, so idle is asked for on the first still step.
        idleTime = IDLE_RESTART_STEPS;
        ChangeState(speed > RUNNING ? AnimationType::Run : AnimationType::Walk);
        return;
    }
    if (IsInjecting()) {
        return;
    }
    // With IDLE_RESTART_STEPS at 3, three steps pass counting and the fourth asks for idle again.
    // CheckAndPlay ignores that if the same idle clip is still playing.
    if (idleTime < IDLE_RESTART_STEPS) {
        ++idleTime;
        return;
    }
    if (!idles.empty()) {
        ForceChangeState(AnimationType::Idle, idles.front());
    }
    idleTime = 0;
}

void CharacterAnimator::ChangeState(AnimationType state)
{
    if (state == currentState) {
        return;
    }
    // StopInject calls UpdateState, which can come back here. It has let go of the chain by then,
    // so the inner call finds nothing to stop and the nesting ends.
    StopInject();
    currentState = state;
    CheckAndPlay(bakeAnim[state]);
    PlayStateSound(state);
}

// Has no same-state test, so idle can be asked for again while currentState is already Idle.
void CharacterAnimator::ForceChangeState(AnimationType state, const ClipTransition& clip)
{
    currentState = state;
    CheckAndPlay(clip);
    PlayStateSound(state);
}

void CharacterAnimator::CheckAndPlay(const ClipTransition& clip)
{
    ClipPlayer* player = Player();
    if (!player || !clip || clip.clip == playingTransition.clip) {
        return;
    }
    // The blend takes the fade of the clip being left, not of the new one: leaving Run of the
    // default set fades for 0.15 seconds whichever clip follows. With nothing playing there is no
    // fade.
    const float fade = playingTransition ? playingTransition.fadeSeconds : 0.0f;
    playingTransition = clip;
    ClipLayer& layer = player->Layer(BASE_LAYER);
    ClipState& state = layer.State(clip.clip);
    if (clip.clip->Loops()) {
        state.SetTime(clip.speed < 0.0f ? clip.clip->Length() : 0.0f);
    }
    state.SetSpeed(clip.speed);
    layer.Play(state, fade);
}

void CharacterAnimator::LockAnimation(std::shared_ptr<AnimationClip> pose)
{
    stateLockAnimation = std::move(pose);
    ClipPlayer* player = Player();
    if (!stateLockAnimation || !player) {
        return;
    }
    player->Layer(BASE_LAYER).Play(stateLockAnimation, 0.0f);
    // Cleared so that a later CheckAndPlay doesn't take the replaced clip for one still playing;
    // it starts its clip without a fade.
    playingTransition = {};
    if (SceneObject* body = animateTransform.Get()) {
        body->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}

void CharacterAnimator::UnlockAnimation()
{
    stateLockAnimation = nullptr;
    if (!idles.empty()) {
        ForceChangeState(AnimationType::Idle, idles.front());
    }
}

void CharacterAnimator::ForceFacing(glm::vec3 target, float duration)
{
    SceneObject* body = animateTransform.Get();
    if (IsLockingAnimation() || !body) {
        return;
    }
    const glm::vec3 at = body->GetTransform().Position();
    const glm::vec3 heading = Flat(target - at);
    if (heading == glm::vec3(0.0f)) {
        return;
    }
    // Zero yaw faces +z, and heading (1, 0, 0) gives 90 degrees; the factor turns radians into
    // degrees. Flat has dropped the height, so the body stays upright.
    const float yaw = std::atan2(heading.x, heading.z) * 57.29578f;
    // An unfinished turn would fight the new one over the rotation.
    Tween::StopAll(*body);
    Tween::Rotate(*body, EulerToQuat({0.0f, yaw, 0.0f}), duration).SetEase(Ease::QuadOut);
}

// --- whole-body chains ---------------------------------------------------------------------

bool CharacterAnimator::IsInjecting() const
{
    return injectingState.IsSet() && injectingState.Get() != nullptr;
}

void CharacterAnimator::Inject(const std::vector<ClipTransition>& clips)
{
    ClipPlayer* player = Player();
    if (clips.empty() || !clips.front() || !player) {
        return;
    }
    const ClipTransition& first = clips.front();
    if (ClipState* running = injectingState.Get()) {
        // A request that starts with the running clip is dropped, so repeating it doesn't restart
        // the chain.
        if (running->SharedClip() == first.clip) {
            return;
        }
        // Otherwise the old clip's end would advance the new chain.
        running->OnEnd().Unsubscribe(injectEnd);
    }
    onInjectStateChange.Raise(true);
    injectingClips = clips;
    playingTransition = first;
    // UpdateState never asks for this value, so its next ChangeState goes through and can end the
    // chain.
    currentState = AnimationType::None;
    ClipState& state = Start(player->Layer(BASE_LAYER), first, first.fadeSeconds);
    injectingState = Ref<ClipState>(state);
    // Decides what the end of the clip means. A lone clip, or one followed by a real clip, gets
    // the callback; one followed by an empty entry gets none and holds its pose. A looping clip
    // has no end to wait for.
    const bool nextHasClip = clips.size() < 2 || clips[1];
    if (!first.clip->Loops() && nextHasClip) {
        injectEnd = state.OnEnd().Subscribe(*this, [this] { NextInject(); });
    }
}

void CharacterAnimator::NextInject()
{
    if (injectingClips.size() >= 2) {
        injectingClips.erase(injectingClips.begin());
        if (!injectingClips.front()) {
            return; // an empty entry: hold the pose
        }
        // Copied because Inject writes injectingClips while it still reads its argument.
        const std::vector<ClipTransition> rest = injectingClips;
        if (ClipState* running = injectingState.Get()) {
            running->OnEnd().Unsubscribe(injectEnd);
        }
        // Released first, or a chain with the same clip twice in a row would meet the running-clip
        // test in Inject and stop there.
        injectingState.Reset();
        Inject(rest);
        return;
    }
    if (injectingClips.size() == 1 && !injectingClips.front()) {
        return;
    }
    StopInject();
}

void CharacterAnimator::StopInject()
{
    ClipState* running = injectingState.Get();
    if (!running) {
        injectingState.Reset();
        return;
    }
    running->OnEnd().Unsubscribe(injectEnd);
    // Released before UpdateState runs, so that IsInjecting no longer holds idle back. Listeners
    // are told last, after the state has been worked out again.
    injectingState.Reset();
    injectingClips.clear();
    currentState = AnimationType::None;
    UpdateState();
    idleTime = IDLE_RESTART_STEPS;
    onInjectStateChange.Raise(false);
}

// --- upper-body chains ---------------------------------------------------------------------

bool CharacterAnimator::IsBlending() const
{
    return blendingState.Get() != nullptr;
}

void CharacterAnimator::PlayAction(const std::string& name)
{
    // Looks in the current sets, not the bake, so a mount's own action applies at once. An unknown
    // name gives an empty transition and nothing plays.
    const ClipTransition clip = CharacterAnimationSet::GetAction(name, Sets());
    if (clip) {
        BlendingInject({clip});
    }
}

void CharacterAnimator::BlendingInject(const std::vector<ClipTransition>& clips)
{
    ClipPlayer* player = Player();
    if (clips.empty() || !clips.front() || !player) {
        return;
    }
    // Unlike Inject, this lets the running clip start over, so a repeated action replays from its
    // beginning.
    if (ClipState* running = blendingState.Get()) {
        running->OnEnd().Unsubscribe(blendingEnd);
    }
    const ClipTransition& first = clips.front();
    blendingClips = clips;
    ClipLayer& layer = player->Layer(ATTACK_LAYER);
    // StopBlendingInject fades the layer to zero, so the weight has to be put back for the next
    // action.
    layer.SetWeight(1.0f);
    ClipState& state = Start(layer, first, first.fadeSeconds);
    blendingState = Ref<ClipState>(state);
    const bool nextHasClip = clips.size() < 2 || clips[1];
    if (!first.clip->Loops() && nextHasClip) {
        blendingEnd = state.OnEnd().Subscribe(*this, [this] { NextBlendingInject(); });
    }
}

void CharacterAnimator::NextBlendingInject()
{
    if (blendingClips.size() >= 2) {
        blendingClips.erase(blendingClips.begin());
        if (!blendingClips.front()) {
            return;
        }
        BlendingInject(std::vector<ClipTransition>(blendingClips));
        return;
    }
    if (blendingClips.size() == 1 && !blendingClips.front()) {
        return;
    }
    StopBlendingInject();
}

void CharacterAnimator::StopBlendingInject()
{
    ClipState* running = blendingState.Get();
    if (!running) {
        return;
    }
    running->OnEnd().Unsubscribe(blendingEnd);
    blendingState.Reset();
    blendingClips.clear();
    // Makes ChangeState act again even if the movement state is the same; CheckAndPlay still
    // leaves a base clip alone that is already playing.
    currentState = AnimationType::None;
    UpdateState();
    if (ClipPlayer* player = Player()) {
        player->Layer(ATTACK_LAYER).FadeWeight(0.0f, BLEND_OUT_SECONDS);
    }
}

} // namespace palomir
