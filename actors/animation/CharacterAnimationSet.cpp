/*
 * Builds a figure's clips from keyed turns and shifts of named body parts, and looks up clips,
 * sounds and named actions through a stack of sets. Swing, Hold and Bob write the keys of one
 * part, the clip functions combine them, and Default gathers the results with fade times and
 * speeds into one shared set. The lookups walk the stack from last to first, so a later set
 * overrides an earlier one entry by entry and may leave gaps for it to fill.
 */
#include "actors/animation/CharacterAnimationSet.h"

#include "actors/effects/SynthSounds.h"
#include "platform/Animation.h"

namespace palomir {

namespace {

/// Seconds of a whole stride, two steps.
constexpr float WALK_CYCLE = 0.8f;
// Default passes each cycle length both to the stride clip and to its footstep sound, which keeps
// the two in time.
constexpr float RUN_CYCLE = 0.5f;

// Angles in degrees about the part's own axes. A limb hangs down: a negative turn about x
// swings it forward, a turn about z swings it out to the side.
constexpr const char* BODY = "Body";
constexpr const char* HEAD = "Head";
constexpr const char* LEFT_ARM = "LeftArm";
constexpr const char* RIGHT_ARM = "RightArm";
constexpr const char* LEFT_LEG = "LeftLeg";
constexpr const char* RIGHT_LEG = "RightLeg";

using Clip = std::shared_ptr<AnimationClip>;

Clip MakeClip(const char* name, float length, ClipWrap wrap)
{
    return std::make_shared<AnimationClip>(name, length, wrap);
}

/// A smooth back-and-forth of a part about x: rest, +amplitude, rest, -amplitude, rest, with
/// `phase` 1 or -1 choosing which way it starts, around a held `offset`.
void Swing(AnimationClip& clip, const char* part, float length, float amplitude, float phase,
           glm::vec3 offset = glm::vec3(0.0f))
{
    // Five keys a quarter apart. With length 0.8 and amplitude 35 the turns are 0, 35, 0, -35 and
    // 0 at 0, 0.2, 0.4, 0.6 and 0.8 seconds; the last equals the first so that a loop joins
    // without a jump.
    const float quarter = length / 4.0f;
    const float values[] = {0.0f, 1.0f, 0.0f, -1.0f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        clip.AddRotation(part, quarter * static_cast<float>(i),
                         offset + glm::vec3(values[i] * amplitude * phase, 0.0f, 0.0f));
    }
    clip.Curve(part).interpolation = KeyInterpolation::Smooth;
}

void Hold(AnimationClip& clip, const char* part, float length, glm::vec3 euler)
{
    clip.AddRotation(part, 0.0f, euler);
    clip.AddRotation(part, length, euler);
}

/// The body rises and sinks by `height` twice a cycle, as steps do.
void Bob(AnimationClip& clip, float length, float height, float lean)
{
    for (int i = 0; i <= 4; ++i) {
        const float t = length / 4.0f * static_cast<float>(i);
        // Odd keys are the high points, so the body is up at one quarter and three quarters of the
        // length. The lean is the same at all five keys and so stays constant.
        clip.AddPosition(BODY, t, {0.0f, (i % 2 == 1) ? height : 0.0f, 0.0f});
        clip.AddRotation(BODY, t, {lean, 0.0f, 0.0f});
    }
    clip.Curve(BODY).interpolation = KeyInterpolation::Smooth;
}

Clip Idle()
{
    constexpr float LENGTH = 2.4f;
    Clip clip = MakeClip("Idle", LENGTH, ClipWrap::Loop);
    for (float t : {0.0f, LENGTH / 2, LENGTH}) {
        // The comparison is exact because t comes from the same expression. The middle key is the
        // breath, with the arms going from 2 to 4 degrees out; both end keys are the rest pose,
        // which closes the loop.
        const bool breathIn = t == LENGTH / 2;
        clip->AddPosition(BODY, t, {0.0f, breathIn ? 0.25f : 0.0f, 0.0f});
        clip->AddRotation(LEFT_ARM, t, {breathIn ? -3.0f : 0.0f, 0.0f, breathIn ? -4.0f : -2.0f});
        clip->AddRotation(RIGHT_ARM, t, {breathIn ? -3.0f : 0.0f, 0.0f, breathIn ? 4.0f : 2.0f});
        clip->AddRotation(HEAD, t, {breathIn ? -2.0f : 0.0f, 0.0f, 0.0f});
    }
    for (const char* part : {BODY, LEFT_ARM, RIGHT_ARM, HEAD}) {
        clip->Curve(part).interpolation = KeyInterpolation::Smooth;
    }
    return clip;
}

Clip Stride(const char* name, float length, float arms, float legs, float bob, float lean)
{
    Clip clip = MakeClip(name, length, ClipWrap::Loop);
    // Arm and leg of one side get opposite phases, so the left arm swings forward together with
    // the right leg.
    Swing(*clip, LEFT_ARM, length, arms, 1.0f);
    Swing(*clip, RIGHT_ARM, length, arms, -1.0f);
    Swing(*clip, LEFT_LEG, length, legs, -1.0f);
    Swing(*clip, RIGHT_LEG, length, legs, 1.0f);
    Bob(*clip, length / 2.0f, bob, lean);
    return clip;
}

Clip Swim()
{
    constexpr float LENGTH = 1.2f;
    Clip clip = MakeClip("Swim", LENGTH, ClipWrap::Loop);
    // A crawl: each arm reaches over the head and pulls down to the side, half a cycle apart.
    const float reach[] = {-170.0f, -90.0f, -10.0f, -90.0f, -170.0f};
    for (int i = 0; i <= 4; ++i) {
        const float t = LENGTH / 4.0f * static_cast<float>(i);
        clip->AddRotation(LEFT_ARM, t, {reach[i], 0.0f, -10.0f});
        // The right arm reads the table two entries on. Entry 4 repeats entry 0, hence modulo 4:
        // for i from 0 to 4 it gets -10, -90, -170, -90, -10, so its last key matches its first
        // too.
        clip->AddRotation(RIGHT_ARM, t, {reach[(i + 2) % 4], 0.0f, 10.0f});
    }
    Swing(*clip, LEFT_LEG, LENGTH / 2, 20.0f, 1.0f);
    Swing(*clip, RIGHT_LEG, LENGTH / 2, 20.0f, -1.0f);
    Hold(*clip, BODY, LENGTH, {35.0f, 0.0f, 0.0f});
    Hold(*clip, HEAD, LENGTH, {-30.0f, 0.0f, 0.0f});
    return clip;
}

Clip SwimIdle()
{
    constexpr float LENGTH = 2.0f;
    Clip clip = MakeClip("SwimIdle", LENGTH, ClipWrap::Loop);
    // Treading water: arms scull out and in, legs pedal slowly.
    for (float t : {0.0f, LENGTH / 2, LENGTH}) {
        const float out = t == LENGTH / 2 ? 55.0f : 35.0f;
        clip->AddRotation(LEFT_ARM, t, {-20.0f, 0.0f, -out});
        clip->AddRotation(RIGHT_ARM, t, {-20.0f, 0.0f, out});
    }
    clip->Curve(LEFT_ARM).interpolation = KeyInterpolation::Smooth;
    clip->Curve(RIGHT_ARM).interpolation = KeyInterpolation::Smooth;
    Swing(*clip, LEFT_LEG, LENGTH, 15.0f, 1.0f);
    Swing(*clip, RIGHT_LEG, LENGTH, 15.0f, -1.0f);
    Bob(*clip, LENGTH, 0.4f, 8.0f);
    return clip;
}

Clip Climb(const char* name, float length, float reach)
{
    Clip clip = MakeClip(name, length, ClipWrap::Loop);
    // The offset is the pose a limb swings around. With a reach of 25 the left arm goes -150,
    // -125, -150, -175, -150, so the arms stay raised while the legs swing around -25.
    Swing(*clip, LEFT_ARM, length, reach, 1.0f, {-150.0f, 0.0f, 0.0f});
    Swing(*clip, RIGHT_ARM, length, reach, -1.0f, {-150.0f, 0.0f, 0.0f});
    Swing(*clip, LEFT_LEG, length, reach, -1.0f, {-25.0f, 0.0f, 0.0f});
    Swing(*clip, RIGHT_LEG, length, reach, 1.0f, {-25.0f, 0.0f, 0.0f});
    Hold(*clip, HEAD, length, {-15.0f, 0.0f, 0.0f});
    return clip;
}

// Ends in the leap pose, not at rest: arms raised and spread, left leg 35 degrees forward, right
// leg 15 back.
Clip Jump()
{
    constexpr float LENGTH = 0.35f;
    Clip clip = MakeClip("Jump", LENGTH, ClipWrap::Once);
    clip->AddRotation(LEFT_ARM, 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation(LEFT_ARM, LENGTH, {-150.0f, 0.0f, -25.0f});
    clip->AddRotation(RIGHT_ARM, 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation(RIGHT_ARM, LENGTH, {-150.0f, 0.0f, 25.0f});
    clip->AddRotation(LEFT_LEG, 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation(LEFT_LEG, LENGTH, {-35.0f, 0.0f, 0.0f});
    clip->AddRotation(RIGHT_LEG, 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation(RIGHT_LEG, LENGTH, {15.0f, 0.0f, 0.0f});
    return clip;
}

/// Sitting: on a mount the legs hang apart; at a wheel both hands reach forward.
Clip Seated(const char* name, float legsApart, float arms, ClipWrap wrap)
{
    constexpr float LENGTH = 1.0f;
    Clip clip = MakeClip(name, LENGTH, wrap);
    // A turn of -85 about x brings the legs nearly level, and opposite signs about z spread them
    // to either side.
    Hold(*clip, LEFT_LEG, LENGTH, {-85.0f, 0.0f, -legsApart});
    Hold(*clip, RIGHT_LEG, LENGTH, {-85.0f, 0.0f, legsApart});
    Hold(*clip, LEFT_ARM, LENGTH, {arms, 0.0f, -5.0f});
    Hold(*clip, RIGHT_ARM, LENGTH, {arms, 0.0f, 5.0f});
    return clip;
}

Clip Place()
{
    constexpr float LENGTH = 0.25f;
    Clip clip = MakeClip("place", LENGTH, ClipWrap::Once);
    // The arm strikes in 0.1 seconds and takes 0.15 to come back. Just the right arm has keys, so
    // the clip leaves the other parts alone.
    clip->AddRotation(RIGHT_ARM, 0.0f, {0.0f, 0.0f, 0.0f});
    clip->AddRotation(RIGHT_ARM, 0.1f, {-100.0f, 0.0f, -10.0f});
    clip->AddRotation(RIGHT_ARM, LENGTH, {0.0f, 0.0f, 0.0f});
    return clip;
}

// The arm falls during the first 0.21 seconds and is lifted again in the last 0.14, ending where
// it began. As the clip loops, CharacterAnimator::BlendingInject waits for no end, and it runs
// until it is stopped or replaced.
Clip Break()
{
    constexpr float LENGTH = 0.35f;
    Clip clip = MakeClip("break", LENGTH, ClipWrap::Loop);
    // Chops at the block for as long as the hold lasts.
    clip->AddRotation(RIGHT_ARM, 0.0f, {-130.0f, 0.0f, -10.0f});
    clip->AddRotation(RIGHT_ARM, LENGTH * 0.6f, {-40.0f, 0.0f, -10.0f});
    clip->AddRotation(RIGHT_ARM, LENGTH, {-130.0f, 0.0f, -10.0f});
    return clip;
}

// Sets the fade and speed; whether the clip repeats is decided by the wrap mode it was made with.
ClipTransition Loop(Clip clip, float fade = 0.2f, float speed = 1.0f)
{
    return ClipTransition{std::move(clip), fade, speed};
}

} // namespace

std::vector<ClipTransition>
CharacterAnimationSet::GetAnimation(AnimationType type,
                                    std::span<const CharacterAnimationSet* const> sets)
{
    // Runs backwards so that the last set wins. Null sets are skipped, and an empty list counts as
    // no entry, so the search goes on to the set before it.
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if (!*it) {
            continue;
        }
        if (const auto found = (*it)->animations.find(type);
            found != (*it)->animations.end() && !found->second.empty()) {
            return found->second;
        }
    }
    return {};
}

std::shared_ptr<AudioClip>
CharacterAnimationSet::GetAudio(AnimationType type,
                                std::span<const CharacterAnimationSet* const> sets)
{
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if (!*it) {
            continue;
        }
        // A stored null sound counts as missing, so a later set can't silence a state this way;
        // the sound of an earlier set is used instead.
        if (const auto found = (*it)->audio.find(type);
            found != (*it)->audio.end() && found->second) {
            return found->second;
        }
    }
    return nullptr;
}

ClipTransition CharacterAnimationSet::GetAction(const std::string& name,
                                                std::span<const CharacterAnimationSet* const> sets)
{
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
        if (*it) {
            // Here the name alone decides: an entry with an empty clip is returned and hides the
            // same action in earlier sets.
            if (const auto found = (*it)->actions.find(name); found != (*it)->actions.end()) {
                return found->second;
            }
        }
    }
    return {};
}

std::shared_ptr<const CharacterAnimationSet> CharacterAnimationSet::Default()
{
    // The language runs a static local's initialiser once, even when threads arrive together. The
    // set is const because all callers share the same object.
    static const std::shared_ptr<const CharacterAnimationSet> set = [] {
        auto s = std::make_shared<CharacterAnimationSet>();
        const Clip climb = Climb("Climb", 0.8f, 25.0f);
        s->animations[AnimationType::Idle] = {Loop(Idle(), 0.3f)};
        s->animations[AnimationType::Walk] = {
            Loop(Stride("Walk", WALK_CYCLE, 35.0f, 35.0f, 0.3f, 2.0f))};
        s->animations[AnimationType::Run] = {
            Loop(Stride("Run", RUN_CYCLE, 60.0f, 55.0f, 0.6f, 10.0f), 0.15f)};
        // A footfall at each foot of the stride.
        s->audio[AnimationType::Walk] = SynthSounds::Footsteps(WALK_CYCLE);
        s->audio[AnimationType::Run] = SynthSounds::Footsteps(RUN_CYCLE);
        s->animations[AnimationType::Swim] = {Loop(Swim(), 0.3f)};
        s->animations[AnimationType::SwimIdle] = {Loop(SwimIdle(), 0.3f)};
        s->animations[AnimationType::Ridding] = {
            Loop(Seated("Ridding", 20.0f, -35.0f, ClipWrap::Loop))};
        s->animations[AnimationType::Climb] = {Loop(climb, 0.15f)};
        s->animations[AnimationType::ClimbIdle] = {Loop(Climb("ClimbIdle", 2.0f, 4.0f), 0.2f)};
        s->animations[AnimationType::ClimbReverse] = {Loop(climb, 0.15f, -1.0f)};
        s->animations[AnimationType::Jump] = {ClipTransition{Jump(), 0.1f, 1.0f}};
        s->actions["place"] = ClipTransition{Place(), 0.05f, 1.0f};
        s->actions["break"] = ClipTransition{Break(), 0.1f, 1.0f};
        s->actions["driving"] =
            ClipTransition{Seated("driving", 8.0f, -60.0f, ClipWrap::Once), 0.2f, 1.0f};
        return std::shared_ptr<const CharacterAnimationSet>(std::move(s));
    }();
    return set;
}

} // namespace palomir
