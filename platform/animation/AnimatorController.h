// The description of an animator: parameters, and per layer its states and transitions.
#pragma once

#include "platform/animation/BodyMask.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class AnimationClip;

enum class AnimatorParameterType {
    Float,
    Int,
    Bool,
    /// A bool that a transition using it sets back to false when it fires.
    Trigger,
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;
};

enum class ConditionMode {
    Greater,
    Less,
    Equals,
    NotEqual,
    /// A bool or trigger that is set.
    If,
    IfNot,
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// A move from one state to another once all its conditions hold (and, with an exit time, once
/// the state has played that far: the normalised time counts laps, so 1 is the end of the first
/// lap). Transitions are tried in order: those from any state first, then the current state's.
/// A transition in progress runs to its end before the next is tried.
struct AnimatorTransition {
    /// The state it leaves; empty for any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;
    float fadeSeconds = 0.1f;
    /// From any state: also when already in `to`, restarting it.
    bool toSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    /// A float parameter that multiplies the speed, or empty.
    std::string speedParameter;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    /// Where the layer starts; the first state when empty.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    float weight = 1.0f;
    BodyMask mask;
};

/// Shared by every animator that uses it; a character's variants swap clips with overrides
/// rather than copying the controller.
struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

} // namespace palomir
