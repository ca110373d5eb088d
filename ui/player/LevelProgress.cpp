/*
 * Turns an amount of experience and its level's thresholds into the texts and bar share of the
 * player panel.
 */
#include "ui/player/LevelProgress.h"

#include <algorithm>

namespace palomir {

LevelProgress LevelProgress::From(int exp, int level, int levelStart, int nextLevel)
{
    LevelProgress shown;
    shown.level = "Lvl " + std::to_string(level);
    shown.currentExp = std::to_string(levelStart);
    shown.nextExp = std::to_string(nextLevel);
    const int gained = exp - levelStart;
    const int span = nextLevel - levelStart;
    // Also keeps the division below from a zero span. With exp 620, start 500 and next 900 the
    // text is "120/400" and the fill 0.3.
    if (nextLevel <= 0 || span <= 0) {
        // The top level: nothing further to reach.
        shown.progress = std::to_string(gained);
        shown.fill = 1.0f;
        return shown;
    }
    shown.progress = std::to_string(gained) + "/" + std::to_string(span);
    shown.fill = std::clamp(static_cast<float>(gained) / static_cast<float>(span), 0.0f, 1.0f);
    return shown;
}

} // namespace palomir
