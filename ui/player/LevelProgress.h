// What the player panel shows of the player's level.
#pragma once

#include <string>

namespace palomir {

/// The panel's level texts and bar for an amount of experience, given its level record (the
/// level, the exp it starts at, and the exp of the next level, 0 at the top level).
struct LevelProgress {
    std::string level;      // "Lvl 7"
    std::string currentExp; // the exp the level starts at
    std::string nextExp;    // the exp of the next level
    std::string progress;   // "120/400"
    /// The bar's share, 0..1.
    float fill = 0.0f;

    /// At the top level there is no next threshold: the bar is full and the progress text is
    /// the exp gained since the level began, alone.
    static LevelProgress From(int exp, int level, int levelStart, int nextLevel);
};

} // namespace palomir
