// One clip as a layer plays it: its time, speed and blend weight.
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"

#include <memory>
#include <vector>

namespace palomir {

class AnimationClip;
struct ClipEvent;

/// A clip inside one layer of a clip player. The layer owns it for as long as the player lives;
/// hold a `Ref<ClipState>`. Time runs at `Speed` seconds a second (negative plays backwards).
/// A looping clip wraps; a clip that plays once holds its last frame (its first, backwards)
/// and raises `OnEnd` once on reaching it, again only after its time is set back. Main thread
/// only.
class ClipState final : public Object {
public:
    explicit ClipState(std::shared_ptr<AnimationClip> clip);

    AnimationClip& Clip() const { return *clip; }
    const std::shared_ptr<AnimationClip>& SharedClip() const { return clip; }

    float Time() const { return time; }
    /// Moves the time, within the clip for a clip that plays once; playback goes on from there.
    void SetTime(float seconds);
    /// Time over length: passes 1 with each loop of a looping clip.
    float NormalizedTime() const;
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s; }

    /// The blend weight now, 0 to 1, and the one it fades toward.
    float Weight() const { return weight; }
    float TargetWeight() const { return targetWeight; }
    /// Faded in, or fading in: the layer advances it and reports its events.
    bool IsPlaying() const { return targetWeight > 0.0f; }
    /// Reached the end of a clip that plays once.
    bool HasEnded() const { return ended; }

    /// Raised once when a clip that plays once reaches its end; after the frame's time steps,
    /// before the pose is applied, so a listener may start the next clip with no gap.
    Event<>& OnEnd() { return onEnd; }

private:
    friend class ClipLayer;
    friend class ClipPlayer;

    /// Moves time on by `seconds` of playback and collects the events it passes.
    /// Returns true when it reached the end in this step.
    bool Advance(float seconds, std::vector<ClipEvent>& passed);
    void FadeTo(float target, float seconds);
    void StepFade(float seconds);

    std::shared_ptr<AnimationClip> clip;
    /// The player's bound part for each of the clip's curves; -1 where the part is missing.
    std::vector<int> targets;
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    float targetWeight = 0.0f;
    /// Weight units a second; 0 jumps.
    float fadeRate = 0.0f;
    bool ended = false;
    Event<> onEnd;
};

} // namespace palomir
