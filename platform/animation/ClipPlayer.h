// The layered clip player: plays clips on the parts of a model, blending layers and fades.
#pragma once

#include "platform/Scene.h"
#include "platform/animation/ClipLayer.h"
#include "platform/animation/ClipState.h"

#include <memory>
#include <vector>

namespace palomir {

class AnimationClip;
struct ClipEvent;

/// Plays clips on the object it sits on and the parts under it (a box model's root, say).
/// Parts are found by name when a clip first plays, and their pose then is their rest pose:
/// clip values are relative to it, and a part that no playing clip moves returns to it.
/// Parts no clip names are never touched. Steps in the engine's Animation phase on game time
/// (or real time, see `UseRealTime`), after the tweens. Main thread only.
class ClipPlayer : public Component {
public:
    ClipPlayer();
    ~ClipPlayer() override;

    /// Layer `index`, adding layers up to it. Layer 0 is the base.
    ClipLayer& Layer(int index);
    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// Layer `index` if there is one, else nullptr.
    const ClipLayer* FindLayer(int index) const
    {
        return index >= 0 && index < LayerCount() ? layers[static_cast<size_t>(index)].get()
                                                  : nullptr;
    }

    /// Plays `clip` on a layer, as `ClipLayer::Play` does.
    ClipState& Play(const std::shared_ptr<AnimationClip>& clip, float fadeSeconds = 0.0f,
                    int layer = 0);
    /// Stops every layer.
    void Stop(float fadeSeconds = 0.0f);
    /// Any layer playing.
    bool IsPlaying() const;

    /// Raised with each event a playing clip passes, in the order passed, after the frame's
    /// time steps.
    Event<const ClipEvent&>& OnClipEvent() { return onClipEvent; }

    /// Steps on real time, ignoring the time scale (previews on paused screens).
    void UseRealTime(bool on = true) { realTime = on; }

    /// Finds the parts again, for a model whose part objects were rebuilt. Their pose now
    /// becomes the rest pose.
    void Rebind();
    /// Moves every clip on by `seconds` and poses the parts; the engine calls it each frame.
    void Advance(float seconds);
    /// Poses the parts for the clips' current times and weights, without moving time.
    void ApplyPose();

    /// Steps every active player; the Animation phase calls it.
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ClipLayer;

    struct Target {
        Ref<SceneObject> object;
        std::string part;
        glm::vec3 restPosition{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 restScale{1.0f};
        bool position = false;
        bool rotation = false;
        bool scale = false;
    };
    struct Blend {
        glm::vec3 position{0.0f};
        glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        float scaleWeight = 0.0f;
    };

    void Bind(ClipState& state);
    int TargetFor(const std::string& part);
    void CaptureRest(Target& target);
    float MaskWeight(ClipLayer& layer, size_t target);
    void BlendLayer(ClipLayer& layer);

    std::vector<std::unique_ptr<ClipLayer>> layers;
    std::vector<Target> targets;
    /// The pose being built this frame, as offsets from rest, and one layer's blend.
    std::vector<glm::vec3> posePosition;
    std::vector<glm::quat> poseRotation;
    std::vector<glm::vec3> poseScale;
    std::vector<Blend> blend;
    Event<const ClipEvent&> onClipEvent;
    bool realTime = false;
};

} // namespace palomir
