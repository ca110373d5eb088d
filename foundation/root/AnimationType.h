// The animation states of characters and mounts.
#pragma once

namespace palomir {

/// Stored in configuration assets by number: append, never renumber.
enum class AnimationType : int {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Swim = 3,
    SwimIdle = 4,
    Ridding = 5,
    Action = 6,
    None = 7,
    Climb = 8,
    ClimbIdle = 9,
    ClimbReverse = 10,
    Jump = 11,
};

} // namespace palomir
