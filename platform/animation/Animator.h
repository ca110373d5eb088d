// The animator: a state machine per layer, driven by parameters, on a clip player.
#pragma once

#include "platform/Scene.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

class AnimationClip;
class ClipPlayer;
struct AnimatorController;
struct AnimatorState;
struct AnimatorTransition;

/// Plays a controller's states on the clip player of its object (added when missing). Each
/// frame, before the clips step, every layer tries its transitions against the parameters and
/// cross-fades to the first that holds. Overrides swap a controller's clips, by clip name, for
/// this animator alone. Main thread only.
class Animator : public Component {
public:
    ~Animator() override;

    /// Starts every layer in its default state, parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    /// Clips to play in place of the controller's, keyed by the replaced clip's name. States
    /// playing now change clip at once, keeping their normalised time.
    void SetOverrides(std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides);

    bool HasParameter(std::string_view name) const;
    /// Setting a parameter the controller does not have logs a warning once and does nothing.
    void SetFloat(std::string_view name, float value);
    void SetInt(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    /// The state a layer is in (the one it moves to, during a transition); empty without a
    /// controller.
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// The current state's normalised time: laps played.
    float NormalizedTime(int layer = 0) const;
    /// Jumps to a state at once, at a normalised time.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    /// Fades to a state over `seconds`, from its beginning.
    void CrossFade(std::string_view state, float seconds, int layer = 0);

    /// Runs the transitions of every active animator; the Animation phase calls it before the
    /// clips step.
    static void StepAll();
    /// One animator's transitions and state speeds.
    void Evaluate();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct LayerRun {
        int state = -1;
        float transitionLeft = 0.0f;
    };

    ClipPlayer& Player();
    std::shared_ptr<AnimationClip> ClipOf(const AnimatorState& state) const;
    int StateIndex(int layer, std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    bool Holds(const AnimatorTransition& transition, int layer) const;
    void Enter(int layer, int state, float fadeSeconds, float normalizedTime);
    void Warn(std::string_view what, std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller;
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> overrides;
    std::vector<float> values;
    std::vector<LayerRun> runs;
    mutable std::vector<std::string> warned;
};

} // namespace palomir
