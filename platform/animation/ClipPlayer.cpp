/*
 * Poses the parts of a model in two passes. `Advance` moves weights and times and raises the
 * events it gathered; `ApplyPose` then builds a pose relative to rest, layer by layer from 0 up,
 * and writes it to the parts. `targets` holds one entry per part name, shared by all layers, and
 * states hold indices into it, so entries are added but never removed or reordered. `StepAll`
 * drives the players on a list that `OnEnable` and `OnDisable` keep.
 */
#include "platform/animation/ClipPlayer.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace palomir {

namespace {

/// Players that are enabled on active objects, in the order they became so.
std::vector<ClipPlayer*>& ActivePlayers()
{
    static std::vector<ClipPlayer*> players;
    return players;
}

// A weighted sum of quaternions is seldom of unit length, and one that cancels to zero has no
// direction; that one becomes "no rotation" instead of a division by zero.
glm::quat Normalised(glm::quat q)
{
    const float length = glm::length(q);
    return length > 0.0f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

ClipPlayer::ClipPlayer() = default;

ClipPlayer::~ClipPlayer()
{
    std::erase(ActivePlayers(), this);
}

void ClipPlayer::OnEnable()
{
    ActivePlayers().push_back(this);
}

void ClipPlayer::OnDisable()
{
    std::erase(ActivePlayers(), this);
}

ClipLayer& ClipPlayer::Layer(int index)
{
    // Layers are filled in without gaps: asking an empty player for layer 2 makes 0, 1 and 2. Each
    // is held by pointer, so references to earlier layers survive the growth.
    while (LayerCount() <= index) {
        layers.push_back(std::make_unique<ClipLayer>(*this, LayerCount()));
    }
    return *layers[static_cast<size_t>(std::max(index, 0))];
}

ClipState& ClipPlayer::Play(const std::shared_ptr<AnimationClip>& clip, float fadeSeconds,
                            int layer)
{
    return Layer(layer).Play(clip, fadeSeconds);
}

void ClipPlayer::Stop(float fadeSeconds)
{
    for (const auto& layer : layers) {
        layer->Stop(fadeSeconds);
    }
}

bool ClipPlayer::IsPlaying() const
{
    return std::any_of(layers.begin(), layers.end(),
                       [](const auto& layer) { return layer->IsPlaying(); });
}

void ClipPlayer::Rebind()
{
    for (Target& target : targets) {
        // The empty name means the owner itself. An entry whose part is not found keeps its place
        // with no object, so the indices held by states stay right and `ApplyPose` passes over it.
        target.object = target.part.empty() ? Ref<SceneObject>(Owner())
                                            : Ref<SceneObject>(Owner().FindChild(target.part));
        if (target.object) {
            CaptureRest(target);
        }
    }
    for (const auto& layer : layers) {
        layer->maskBuiltFor = -1;
    }
}

// Fills the state's `targets` in step with the clip's curves: entry c is the part for curve c. A
// missing part still takes up an entry, or the curves after it would move the wrong parts.
void ClipPlayer::Bind(ClipState& state)
{
    state.targets.clear();
    for (const PartCurve& curve : state.Clip().Curves()) {
        const int index = TargetFor(curve.part);
        state.targets.push_back(index);
        if (index < 0) {
            continue;
        }
        Target& target = targets[static_cast<size_t>(index)];
        // These flags are only ever turned on. `ApplyPose` writes just the flagged channels, so a
        // channel that no bound clip keys is left to other code, while a keyed one goes back to
        // rest once its clip has faded out.
        target.position |= !curve.position.empty();
        target.rotation |= !curve.rotation.empty();
        target.scale |= !curve.scale.empty();
    }
}

int ClipPlayer::TargetFor(const std::string& part)
{
    // Clips that name the same part share its entry, so its rest pose is captured once. Capturing
    // it again while a clip plays would take an animated pose for the rest pose.
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].part == part) {
            return static_cast<int>(i);
        }
    }
    SceneObject* object = part.empty() ? &Owner() : Owner().FindChild(part);
    if (!object) {
        Log::Warning("The model {} has no part {} for its clips", Owner().Name(), part);
        return -1;
    }
    Target target{.object = object, .part = part};
    CaptureRest(target);
    targets.push_back(std::move(target));
    return static_cast<int>(targets.size()) - 1;
}

void ClipPlayer::CaptureRest(Target& target)
{
    const Transform& transform = target.object->GetTransform();
    target.restPosition = transform.LocalPosition();
    target.restRotation = transform.LocalRotation();
    target.restScale = transform.LocalScale();
}

float ClipPlayer::MaskWeight(ClipLayer& layer, size_t target)
{
    if (layer.mask.Empty()) {
        return 1.0f;
    }
    // Entries are only added, so a changed count is enough to show that the table is stale.
    // `Rebind` can change objects without changing the count, which is why it resets the mark to
    // -1.
    if (layer.maskBuiltFor != static_cast<int>(targets.size())) {
        layer.maskWeights.assign(targets.size(), 0.0f);
        for (size_t i = 0; i < targets.size(); ++i) {
            const SceneObject* object = targets[i].object.Get();
            // Climbs from the part to the owner, both included, so naming a part in the mask also
            // lets through everything under it.
            for (; object; object = object == &Owner() ? nullptr : object->Parent()) {
                if (std::find(layer.mask.parts.begin(), layer.mask.parts.end(), object->Name()) !=
                    layer.mask.parts.end()) {
                    layer.maskWeights[i] = 1.0f;
                    break;
                }
            }
        }
        layer.maskBuiltFor = static_cast<int>(targets.size());
    }
    return layer.maskWeights[target];
}

void ClipPlayer::Advance(float seconds)
{
    // Events and ends are gathered here and raised after the loops, because a listener may call
    // `Play`, which can add a state or a layer to the very vectors being walked.
    std::vector<ClipEvent> passed;
    std::vector<Ref<ClipState>> ended;
    for (const auto& layer : layers) {
        if (layer->weight != layer->weightTarget) {
            const float change = layer->weightRate * seconds;
            if (std::fabs(layer->weightTarget - layer->weight) <= change) {
                layer->SetWeight(layer->weightTarget);
            } else {
                layer->weight += layer->weightTarget > layer->weight ? change : -change;
            }
        }
        for (const auto& state : layer->states) {
            if (!state->IsPlaying() && state->Weight() <= 0.0f) {
                continue;
            }
            state->StepFade(seconds);
            // A clip fading out still moves, but its events are no longer reported.
            std::vector<ClipEvent> stateEvents;
            const bool reachedEnd = state->Advance(seconds, stateEvents);
            if (state->IsPlaying()) {
                passed.insert(passed.end(), stateEvents.begin(), stateEvents.end());
                if (reachedEnd) {
                    ended.emplace_back(state.get());
                }
            }
        }
    }
    for (const ClipEvent& event : passed) {
        onClipEvent.Raise(event);
    }
    for (const Ref<ClipState>& state : ended) {
        if (state) {
            state->onEnd.Raise();
        }
    }
    ApplyPose();
}

void ClipPlayer::ApplyPose()
{
    const size_t count = targets.size();
    // A zero offset, the identity rotation and a scale of 1 all mean "at rest", so a flagged
    // channel that no layer reaches returns there.
    posePosition.assign(count, glm::vec3(0.0f));
    poseRotation.assign(count, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    poseScale.assign(count, glm::vec3(1.0f));
    for (const auto& layer : layers) {
        BlendLayer(*layer);
    }
    for (size_t i = 0; i < count; ++i) {
        Target& target = targets[i];
        if (!target.object) {
            continue;
        }
        Transform& transform = target.object->GetTransform();
        if (target.position) {
            transform.SetLocalPosition(target.restPosition + posePosition[i]);
        }
        if (target.rotation) {
            transform.SetLocalRotation(Normalised(target.restRotation * poseRotation[i]));
        }
        if (target.scale) {
            transform.SetLocalScale(target.restScale * poseScale[i]);
        }
    }
}

void ClipPlayer::BlendLayer(ClipLayer& layer)
{
    if (layer.weight <= 0.0f) {
        return;
    }
    blend.assign(targets.size(), Blend{});
    bool any = false;
    for (const auto& state : layer.states) {
        const float w = state->Weight();
        if (w <= 0.0f) {
            continue;
        }
        any = true;
        const auto& curves = state->Clip().Curves();
        // The state's time counts laps and may be negative, but sampling needs a time within the
        // clip. `fmod` keeps the sign, so the length is added and the sum wrapped again: -0.25 in
        // a 1 s clip becomes 0.75.
        const float time = state->Clip().Loops() && state->Clip().Length() > 0.0f
                               ? std::fmod(std::fmod(state->Time(), state->Clip().Length()) +
                                               state->Clip().Length(),
                                           state->Clip().Length())
                               : state->Time();
        for (size_t c = 0; c < curves.size() && c < state->targets.size(); ++c) {
            const int t = state->targets[c];
            if (t < 0) {
                continue;
            }
            const PartCurve& curve = curves[c];
            Blend& b = blend[static_cast<size_t>(t)];
            if (!curve.position.empty()) {
                b.position += w * AnimationClip::SamplePosition(curve, time);
                b.positionWeight += w;
            }
            if (!curve.rotation.empty()) {
                glm::quat q = AnimationClip::SampleRotation(curve, time);
                // Sum rotations on one side of the sphere, or opposite turns cancel out.
                const glm::quat reference =
                    b.rotationWeight > 0.0f ? b.rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
                if (glm::dot(reference, q) < 0.0f) {
                    q = -q;
                }
                b.rotation += q * w;
                b.rotationWeight += w;
            }
            if (!curve.scale.empty()) {
                b.scale += w * AnimationClip::SampleScale(curve, time);
                b.scaleWeight += w;
            }
        }
    }
    if (!any) {
        return;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        const Blend& b = blend[i];
        const float mask = MaskWeight(layer, i) * layer.weight;
        if (mask <= 0.0f) {
            continue;
        }
        if (b.positionWeight > 0.0f) {
            // The division gives the mean of the clips that key this part, and the capped sum says
            // how far that mean replaces the pose below. Clips at 0.75 and 0.25 with offsets 4 and
            // 0 give mean 3 at influence 1. If only the first keys the part, the mean is 4 at
            // influence 0.75, again 3 over a pose at rest. Without the cap, overlapping fades that
            // sum above 1 would overshoot.
            const float influence = mask * std::min(b.positionWeight, 1.0f);
            posePosition[i] = glm::mix(posePosition[i], b.position / b.positionWeight, influence);
        }
        if (b.rotationWeight > 0.0f) {
            const float influence = mask * std::min(b.rotationWeight, 1.0f);
            poseRotation[i] = glm::slerp(poseRotation[i], Normalised(b.rotation), influence);
        }
        if (b.scaleWeight > 0.0f) {
            const float influence = mask * std::min(b.scaleWeight, 1.0f);
            poseScale[i] = glm::mix(poseScale[i], b.scale / b.scaleWeight, influence);
        }
    }
}

void ClipPlayer::StepAll()
{
    // Walks a copy, because a listener may enable, disable or destroy players during the step and
    // so change the live list. The test of each `Ref` skips players that are gone.
    std::vector<Ref<ClipPlayer>> players(ActivePlayers().begin(), ActivePlayers().end());
    for (const Ref<ClipPlayer>& player : players) {
        if (player) {
            player->Advance(player->realTime ? Clock::UnscaledDeltaTime() : Clock::DeltaTime());
        }
    }
}

} // namespace palomir
