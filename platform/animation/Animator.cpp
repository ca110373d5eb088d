/*
 * Runs one state machine per layer of a shared controller and drives the object's clip player from
 * it. SetController sizes `values` to the parameters and `runs` to the layers, so an index into
 * the controller's lists also fits these two. The setters only store values; StepAll later tests
 * them against the transitions. A change of state, whether from a transition, Play, CrossFade or
 * SetOverrides, goes through Enter, which hands the clip and its fade to the player. StepAll has
 * to run before the clips step for a new state to be posed in the same frame.
 */
#include "platform/animation/Animator.h"

#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

std::vector<Animator*>& ActiveAnimators()
{
    // Built on first use, so the list exists whenever the first animator is enabled, whatever the
    // order of static initialisation.
    static std::vector<Animator*> animators;
    return animators;
}

// CurrentStateName returns a reference, so its answer for "no state" needs a string that outlives
// the call.
const std::string NO_STATE;

} // namespace

Animator::~Animator()
{
    // Covers destruction without a prior OnDisable; erasing an animator that is no longer listed
    // does nothing.
    std::erase(ActiveAnimators(), this);
}

void Animator::OnEnable()
{
    ActiveAnimators().push_back(this);
}

void Animator::OnDisable()
{
    std::erase(ActiveAnimators(), this);
}

ClipPlayer& Animator::Player()
{
    if (ClipPlayer* player = Owner().GetComponent<ClipPlayer>()) {
        return *player;
    }
    return Owner().AddComponent<ClipPlayer>();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c)
{
    controller = std::move(c);
    values.clear();
    runs.clear();
    // Stops the old controller's clips even when the new controller is null, so clearing the
    // controller also ends its playback.
    Player().Stop();
    if (!controller) {
        return;
    }
    // Pushed in the controller's own order: ParameterIndex searches the controller, and its result
    // indexes `values`.
    for (const AnimatorParameter& parameter : controller->parameters) {
        values.push_back(parameter.defaultValue);
    }
    // Must come before Enter, which writes to `runs`. A layer without states keeps state -1, which
    // the queries and Evaluate check for.
    runs.resize(controller->layers.size());
    for (size_t i = 0; i < controller->layers.size(); ++i) {
        const AnimatorLayer& layer = controller->layers[i];
        ClipLayer& clips = Player().Layer(static_cast<int>(i));
        clips.SetWeight(layer.weight);
        clips.SetMask(layer.mask);
        if (layer.states.empty()) {
            continue;
        }
        const int start =
            layer.defaultState.empty() ? 0 : StateIndex(static_cast<int>(i), layer.defaultState);
        // A default state that names nothing gives -1, which the max turns into the first state.
        Enter(static_cast<int>(i), std::max(start, 0), 0.0f, 0.0f);
    }
}

void Animator::SetOverrides(
    std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> replacements)
{
    overrides = std::move(replacements);
    if (!controller) {
        return;
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].state >= 0) {
            // NormalizedTime is read as an argument, before Enter swaps the clip, so the old
            // clip's progress carries over: 0.25 starts a 4-second replacement at 1 second. The
            // zero fade also ends a transition in progress.
            Enter(static_cast<int>(i), runs[i].state, 0.0f, NormalizedTime(static_cast<int>(i)));
        }
    }
}

// Looks up by the clip's name, not the state's, so one override serves every state that uses that
// clip. A null replacement is returned as it is, and Enter then treats the state as having no
// clip.
std::shared_ptr<AnimationClip> Animator::ClipOf(const AnimatorState& state) const
{
    if (state.clip) {
        if (auto found = overrides.find(state.clip->Name()); found != overrides.end()) {
            return found->second;
        }
    }
    return state.clip;
}

// Returns -1 for a bad layer as well as an unknown name, which lets Play and CrossFade hand the
// result to Enter after one check. Of states with equal names the first is found.
int Animator::StateIndex(int layer, std::string_view name) const
{
    if (!controller || layer < 0 || layer >= static_cast<int>(controller->layers.size())) {
        return -1;
    }
    const auto& states = controller->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::ParameterIndex(std::string_view name) const
{
    if (!controller) {
        return -1;
    }
    const auto& parameters = controller->parameters;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::HasParameter(std::string_view name) const
{
    return ParameterIndex(name) >= 0;
}

// Remembers reported names so that a call repeated every frame logs once. `warned` is mutable
// because const methods such as Holds report through here.
void Animator::Warn(std::string_view what, std::string_view name) const
{
    if (std::find(warned.begin(), warned.end(), name) != warned.end()) {
        return;
    }
    warned.emplace_back(name);
    Log::Warning("The animator of {} has no {} {}", Owner().Name(), what, name);
}

// All parameter types share this float storage: a bool or trigger is 1 or 0, and an int is exact
// up to 16777216.
void Animator::SetFloat(std::string_view name, float value)
{
    const int index = ParameterIndex(name);
    if (index < 0) {
        return Warn("parameter", name);
    }
    values[static_cast<size_t>(index)] = value;
}

void Animator::SetInt(std::string_view name, int value)
{
    SetFloat(name, static_cast<float>(value));
}

void Animator::SetBool(std::string_view name, bool value)
{
    SetFloat(name, value ? 1.0f : 0.0f);
}

void Animator::SetTrigger(std::string_view name)
{
    SetBool(name, true);
}

void Animator::ResetTrigger(std::string_view name)
{
    SetBool(name, false);
}

float Animator::GetFloat(std::string_view name) const
{
    const int index = ParameterIndex(name);
    // Reading an unknown parameter gives 0 without a warning, unlike setting one.
    return index < 0 ? 0.0f : values[static_cast<size_t>(index)];
}

int Animator::GetInt(std::string_view name) const
{
    // Rounds to the nearest whole number, halves away from zero: 2.5 reads as 3 and -2.5 as -3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

bool Animator::GetBool(std::string_view name) const
{
    return GetFloat(name) != 0.0f;
}

// The result refers into the controller's state, so it lasts no longer than that controller.
const std::string& Animator::CurrentStateName(int layer) const
{
    if (!controller || layer < 0 || layer >= static_cast<int>(runs.size()) ||
        runs[static_cast<size_t>(layer)].state < 0) {
        return NO_STATE;
    }
    return controller->layers[static_cast<size_t>(layer)]
        .states[static_cast<size_t>(runs[static_cast<size_t>(layer)].state)]
        .name;
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < static_cast<int>(runs.size()) &&
           runs[static_cast<size_t>(layer)].transitionLeft > 0.0f;
}

// Reads the time from the clip player rather than keeping a copy. It does not add a missing
// player, and gives 0 when nothing is current on the layer.
float Animator::NormalizedTime(int layer) const
{
    if (!controller || layer < 0 || layer >= static_cast<int>(runs.size()) ||
        runs[static_cast<size_t>(layer)].state < 0) {
        return 0.0f;
    }
    const ClipPlayer* player = Owner().GetComponent<ClipPlayer>();
    const ClipLayer* clips = player ? player->FindLayer(layer) : nullptr;
    const ClipState* current = clips ? clips->Current() : nullptr;
    return current ? current->NormalizedTime() : 0.0f;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    const int index = StateIndex(layer, state);
    if (index < 0) {
        return Warn("state", state);
    }
    Enter(layer, index, 0.0f, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, int layer)
{
    const int index = StateIndex(layer, state);
    if (index < 0) {
        return Warn("state", state);
    }
    Enter(layer, index, seconds, 0.0f);
}

// Expects a controller and valid indices; callers get them from StateIndex or from `runs`. The run
// switches to the new state at once, while `transitionLeft` counts the fade.
void Animator::Enter(int layer, int state, float fadeSeconds, float normalizedTime)
{
    const AnimatorState& definition =
        controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    LayerRun& run = runs[static_cast<size_t>(layer)];
    run.state = state;
    run.transitionLeft = fadeSeconds;
    ClipLayer& clips = Player().Layer(layer);
    std::shared_ptr<AnimationClip> clip = ClipOf(definition);
    if (!clip) {
        // A state without a clip lets the layers below show through.
        clips.Stop(fadeSeconds);
        return;
    }
    ClipState& playing = clips.State(clip);
    // Turns laps into seconds: 0.5 of a 2-second clip starts at 1 second. Setting the time also
    // restarts a clip that was already playing.
    playing.SetTime(normalizedTime * clip->Length());
    clips.Play(playing, fadeSeconds);
}

bool Animator::Holds(const AnimatorTransition& transition, int layer) const
{
    // Laps keep counting up, so an exit time of 0.9 fails at 0.5 and holds at 0.95, and still
    // holds at 1.3 in a looping state.
    if (transition.exitTime && NormalizedTime(layer) < *transition.exitTime) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = ParameterIndex(condition.parameter);
        if (index < 0) {
            Warn("parameter", condition.parameter);
            // An unknown parameter fails the whole transition, so a chosen transition has only
            // known parameters. Evaluate relies on this when it clears triggers.
            return false;
        }
        const float value = values[static_cast<size_t>(index)];
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case ConditionMode::Equals:
            // Compares exactly, which suits ints and bools; a computed float may miss its
            // threshold by a rounding error.
            holds = value == condition.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        case ConditionMode::If:
            holds = value != 0.0f;
            break;
        case ConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    // A transition with neither conditions nor an exit time would fire every frame.
    return !transition.conditions.empty() || transition.exitTime.has_value();
}

void Animator::Evaluate()
{
    if (!controller) {
        return;
    }
    const float seconds = Clock::DeltaTime();
    for (size_t l = 0; l < runs.size(); ++l) {
        const int layer = static_cast<int>(l);
        LayerRun& run = runs[l];
        const AnimatorLayer& definition = controller->layers[l];
        if (run.transitionLeft > 0.0f) {
            // The frame that reaches zero tries no transitions yet. With 0.04-second frames a fade
            // of 0.1 goes to 0.06, 0.02 and 0, and the frame after that looks for the next move.
            run.transitionLeft = std::max(run.transitionLeft - seconds, 0.0f);
        } else {
            const std::string& current = CurrentStateName(layer);
            // Transitions from any state come first.
            for (int pass = 0; pass < 2; ++pass) {
                const AnimatorTransition* chosen = nullptr;
                for (const AnimatorTransition& transition : definition.transitions) {
                    const bool fromAny = transition.from.empty();
                    // Pass 0 admits only transitions with an empty `from`, pass 1 only those
                    // leaving the current state.
                    if (fromAny != (pass == 0) || (!fromAny && transition.from != current)) {
                        continue;
                    }
                    // Without this skip, a condition that stays true would restart the state again
                    // and again.
                    if (fromAny && transition.to == current && !transition.toSelf) {
                        continue;
                    }
                    if (Holds(transition, layer)) {
                        chosen = &transition;
                        break;
                    }
                }
                if (!chosen) {
                    continue;
                }
                // Only the triggers of the chosen transition are cleared; others stay set until
                // used or reset. Layers share the parameters, so a layer evaluated later in this
                // call already reads the trigger as unset.
                for (const AnimatorCondition& condition : chosen->conditions) {
                    const int index = ParameterIndex(condition.parameter);
                    if (controller->parameters[static_cast<size_t>(index)].type ==
                        AnimatorParameterType::Trigger) {
                        values[static_cast<size_t>(index)] = 0.0f;
                    }
                }
                const int target = StateIndex(layer, chosen->to);
                if (target < 0) {
                    Warn("state", chosen->to);
                } else {
                    Enter(layer, target, chosen->fadeSeconds, 0.0f);
                }
                // Ends the passes, so a layer makes at most one move per frame.
                break;
            }
        }
        if (run.state < 0) {
            continue;
        }
        const AnimatorState& state = definition.states[static_cast<size_t>(run.state)];
        // Applied every frame, so a changed speed parameter takes effect during play: speed 1.5
        // with a parameter of 2 plays at 3. It runs after the transitions, so a state just entered
        // gets its own speed at once.
        float speed = state.speed;
        if (!state.speedParameter.empty()) {
            speed *= GetFloat(state.speedParameter);
        }
        if (ClipState* playing = Player().Layer(layer).Current()) {
            playing->SetSpeed(speed);
        }
    }
}

void Animator::StepAll()
{
    // Works on a copy because evaluating may enable, disable or destroy animators and so change
    // the list. One enabled meanwhile waits for the next call, and the check below skips
    // references that have become empty.
    std::vector<Ref<Animator>> animators(ActiveAnimators().begin(), ActiveAnimators().end());
    for (const Ref<Animator>& animator : animators) {
        if (animator) {
            animator->Evaluate();
        }
    }
}

} // namespace palomir
