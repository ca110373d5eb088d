/*
 * Runs one clip's clock and its blend weight; the player calls `StepFade`, then `Advance`, on each
 * step. A clip that plays once clamps its time and latches `ended`, which stops it until `SetTime`
 * clears the flag. A looping clip lets its time run past the length or below zero and wraps it
 * here only to find events.
 */
#include "platform/animation/ClipState.h"

#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

/// A clip shorter than this cannot be looped through: its time stays at 0.
constexpr float SHORTEST_LOOP = 1e-4f;

/// Collects the events in [from, to) going forward, or (to, from] going backward, in the
/// order playback meets them.
void CollectBetween(const AnimationClip& clip, float from, float to, std::vector<ClipEvent>& passed)
{
    const size_t first = passed.size();
    for (const ClipEvent& event : clip.Events()) {
        // The start is included and the stop is not, so two steps that meet at an event's time do
        // not both report it.
        const bool crossed = from <= to ? (event.time >= from && event.time < to)
                                        : (event.time <= from && event.time > to);
        if (crossed) {
            passed.push_back(event);
        }
    }
    if (from > to) {
        std::reverse(passed.begin() + static_cast<std::ptrdiff_t>(first), passed.end());
    }
}

} // namespace

ClipState::ClipState(std::shared_ptr<AnimationClip> clip) : clip(std::move(clip))
{}

void ClipState::SetTime(float seconds)
{
    const float length = clip->Length();
    time = clip->Loops() ? seconds : std::clamp(seconds, 0.0f, length);
    // The end depends on the direction at the time of the call. In a 2 s clip `SetTime(3)` clamps
    // to 2: at speed 1 the clip has ended, at speed -1 it is ready to play back from there.
    ended = !clip->Loops() && ((speed >= 0.0f && time >= length) || (speed < 0.0f && time <= 0.0f));
}

float ClipState::NormalizedTime() const
{
    const float length = clip->Length();
    return length > 0.0f ? time / length : 1.0f;
}

bool ClipState::Advance(float seconds, std::vector<ClipEvent>& passed)
{
    const float length = clip->Length();
    const float step = seconds * speed;
    if (step == 0.0f) {
        return false;
    }
    if (!clip->Loops()) {
        if (ended) {
            return false;
        }
        const float next = std::clamp(time + step, 0.0f, length);
        const bool reached = step > 0.0f ? next >= length : next <= 0.0f;
        // The stop lies outside the clip because the range leaves it out: from 0.9 in a 1 s clip,
        // a step of 0.2 collects [0.9, 2), which takes in an event at 1.
        if (reached) {
            // The last frame's events belong to this pass too.
            CollectBetween(*clip, time, step > 0.0f ? length + 1.0f : -1.0f, passed);
        } else {
            CollectBetween(*clip, time, next, passed);
        }
        time = next;
        ended = reached;
        return reached;
    }
    if (length < SHORTEST_LOOP) {
        return false;
    }
    // A loop's time keeps counting laps; each lap passed reports its events, up to a few laps
    // a step.
    float local = std::fmod(time, length);
    if (local < 0.0f) {
        local += length;
    }
    const bool forward = step > 0.0f;
    float remaining = std::fabs(step);
    constexpr int MAX_LAPS_REPORTED = 4;
    for (int lap = 0; lap < MAX_LAPS_REPORTED && remaining > 0.0f; ++lap) {
        // `room` is what is left of this lap. In a 1 s clip at 0.75, a step of 0.5 collects [0.75,
        // 1), then carries 0.25 over and collects [0, 0.25).
        const float room = forward ? length - local : local;
        if (remaining < room) {
            CollectBetween(*clip, local, forward ? local + remaining : local - remaining, passed);
            break;
        }
        CollectBetween(*clip, local, forward ? length : -1.0f, passed);
        remaining -= room;
        local = forward ? 0.0f : length;
    }
    // The whole step counts even when the lap limit cut the events short, so the pose stays on
    // time.
    time += step;
    return false;
}

void ClipState::FadeTo(float target, float seconds)
{
    targetWeight = target;
    // The rate ignores the distance: fading out from 0.5 with 0.4 s runs at 2.5 a second and is
    // done in 0.2 s.
    fadeRate = seconds > 0.0f ? 1.0f / seconds : 0.0f;
    if (fadeRate == 0.0f) {
        weight = target;
    }
}

void ClipState::StepFade(float seconds)
{
    if (weight == targetWeight) {
        return;
    }
    const float change = fadeRate * seconds;
    if (fadeRate == 0.0f || std::fabs(targetWeight - weight) <= change) {
        weight = targetWeight;
    } else {
        weight += targetWeight > weight ? change : -change;
    }
}

} // namespace palomir
