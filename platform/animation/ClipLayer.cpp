/*
 * Keeps one state per clip and steers the blend by setting weights and their targets; the player
 * then steps the fades and samples the clips. States are made and bound on first use and stay for
 * the layer's life, which keeps `current` and returned references valid. Playing a state does not
 * rewind it.
 */
#include "platform/animation/ClipLayer.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/animation/ClipState.h"

#include <algorithm>
#include <cmath>

namespace palomir {

ClipLayer::ClipLayer(ClipPlayer& player, int index) : player(&player), index(index)
{}

ClipLayer::~ClipLayer() = default;

ClipState& ClipLayer::State(const std::shared_ptr<AnimationClip>& clip)
{
    for (const auto& state : states) {
        if (state->clip == clip) {
            return *state;
        }
    }
    states.push_back(std::make_unique<ClipState>(clip));
    player->Bind(*states.back());
    return *states.back();
}

ClipState& ClipLayer::Play(ClipState& state, float fadeSeconds)
{
    for (const auto& other : states) {
        if (other.get() != &state) {
            other->FadeTo(0.0f, fadeSeconds);
        }
    }
    state.FadeTo(1.0f, fadeSeconds);
    current = &state;
    return state;
}

ClipState& ClipLayer::Play(const std::shared_ptr<AnimationClip>& clip, float fadeSeconds)
{
    return Play(State(clip), fadeSeconds);
}

void ClipLayer::Stop(float fadeSeconds)
{
    for (const auto& state : states) {
        state->FadeTo(0.0f, fadeSeconds);
    }
    current = nullptr;
}

ClipState* ClipLayer::Current() const
{
    return current;
}

bool ClipLayer::IsPlaying() const
{
    return std::any_of(states.begin(), states.end(), [](const auto& state) {
        return state->IsPlaying() || state->Weight() > 0.0f;
    });
}

void ClipLayer::SetWeight(float w)
{
    weight = std::clamp(w, 0.0f, 1.0f);
    // With target and weight equal a running fade ends, since the player moves the weight only
    // while the two differ.
    weightTarget = weight;
    weightRate = 0.0f;
}

void ClipLayer::FadeWeight(float target, float seconds)
{
    weightTarget = std::clamp(target, 0.0f, 1.0f);
    if (seconds <= 0.0f) {
        SetWeight(weightTarget);
        return;
    }
    // The rate comes from the distance left, so the fade takes the whole of `seconds`: 0.2 to 1
    // over 2 s moves 0.4 a second.
    weightRate = std::fabs(weightTarget - weight) / seconds;
}

void ClipLayer::SetMask(BodyMask m)
{
    mask = std::move(m);
    // -1 matches no part count, so `MaskWeight` rebuilds its table before using a mask that names
    // parts.
    maskBuiltFor = -1;
}

} // namespace palomir
