// Keyframes that the box creatures' looping clips are made of.
#pragma once

namespace palomir {

class AnimationClip;

/// Each call adds a smooth curve to `clip` that starts and ends at the same pose, so that the
/// clip loops without a jump.
class CreatureMotion {
public:
    /// `part` swings about x from `degrees` to -`degrees` and back over `length` seconds; the
    /// other way round when `opposite`, so that paired legs step in turn.
    static void Swing(AnimationClip& clip, const char* part, float degrees, float length,
                      bool opposite);
    /// "WingL" and "WingR" beat down to `degrees` about z and up to `recoil` of it, over
    /// `length` seconds.
    static void Flap(AnimationClip& clip, float degrees, float recoil, float length);
};

} // namespace palomir
