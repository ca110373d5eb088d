// One layer of a clip player.
#pragma once

#include "platform/animation/BodyMask.h"

#include <memory>
#include <vector>

namespace palomir {

class AnimationClip;
class ClipPlayer;
class ClipState;

/// A layer of clips that blend into each other. Layer 0 is the base pose; each later layer
/// lays its pose over the layers below it by its weight, only on the parts its mask names.
/// Within a layer the playing states blend by their weights. Main thread only.
class ClipLayer {
public:
    /// The layer's state for `clip`, made (stopped, at time 0) on first ask.
    ClipState& State(const std::shared_ptr<AnimationClip>& clip);
    /// Fades `state` in to full weight and every other state of the layer out, each at
    /// 1 / `fadeSeconds` weight a second (0 cuts at once). The state plays on from its time.
    ClipState& Play(ClipState& state, float fadeSeconds = 0.0f);
    ClipState& Play(const std::shared_ptr<AnimationClip>& clip, float fadeSeconds = 0.0f);
    /// Fades every state out; a stopped state keeps its time.
    void Stop(float fadeSeconds = 0.0f);
    /// The state last played, until `Stop`; nullptr when none.
    ClipState* Current() const;
    /// Any state playing or still fading out.
    bool IsPlaying() const;

    float Weight() const { return weight; }
    /// Sets the weight at once, ending a weight fade.
    void SetWeight(float w);
    /// Moves the weight to `target` over `seconds`.
    void FadeWeight(float target, float seconds);

    const BodyMask& Mask() const { return mask; }
    void SetMask(BodyMask m);

    ClipLayer(ClipPlayer& player, int index);
    ~ClipLayer();
    ClipLayer(const ClipLayer&) = delete;
    ClipLayer& operator=(const ClipLayer&) = delete;

private:
    friend class ClipPlayer;

    ClipPlayer* player;
    int index;
    std::vector<std::unique_ptr<ClipState>> states;
    ClipState* current = nullptr;
    float weight = 1.0f;
    float weightTarget = 1.0f;
    float weightRate = 0.0f;
    BodyMask mask;
    /// Per bound part, 1 when the mask lets this layer move it; rebuilt when parts bind.
    std::vector<float> maskWeights;
    int maskBuiltFor = -1;
};

} // namespace palomir
