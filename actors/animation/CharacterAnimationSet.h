// The clips of a character, by state.
#pragma once

#include "foundation/root/AnimationType.h"
#include "platform/animation/ClipTransition.h"

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace palomir {

class AudioClip;

/// Clips by animation state, and one-shot clips by name ("place", "break", "driving"). A set
/// may hold only some states: sets are stacked, a later one overriding an earlier one (a
/// mount's set over the character's own).
class CharacterAnimationSet {
public:
    std::map<AnimationType, std::vector<ClipTransition>> animations;
    std::map<std::string, ClipTransition> actions;
    /// The sound a state plays while it lasts (footsteps), by state.
    std::map<AnimationType, std::shared_ptr<AudioClip>> audio;

    /// The clips of a state from the last set that has any; empty when none has.
    static std::vector<ClipTransition>
    GetAnimation(AnimationType type, std::span<const CharacterAnimationSet* const> sets);
    /// The sound of a state from the last set that has one; none when none has.
    static std::shared_ptr<AudioClip> GetAudio(AnimationType type,
                                               std::span<const CharacterAnimationSet* const> sets);
    /// A named one-shot from the last set that has it; empty when none has.
    static ClipTransition GetAction(const std::string& name,
                                    std::span<const CharacterAnimationSet* const> sets);

    /// Our figure's own clips: every state, and the place, break and driving clips. Made once.
    static std::shared_ptr<const CharacterAnimationSet> Default();
};

} // namespace palomir
