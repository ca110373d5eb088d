// A clip with the way to start it.
#pragma once

#include <memory>

namespace palomir {

class AnimationClip;

/// What a caller hands the player to start a clip: the clip, the seconds it takes to fade in
/// (and the others out), and its playback speed. An empty transition (no clip) stands for
/// "hold the pose".
struct ClipTransition {
    std::shared_ptr<AnimationClip> clip;
    float fadeSeconds = 0.25f;
    float speed = 1.0f;

    explicit operator bool() const { return clip != nullptr; }
};

} // namespace palomir
