// A long-running goal with milestones, read from the lifetime counters.
#pragma once

#include "foundation/hub/Currency.h"

#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// An achievement: thresholds in order, one reward each. Its claimed count lives in the
/// preferences under its name, so names are unique. Main thread only.
class AchivementBase {
public:
    /// What the progress counts.
    enum class Kind {
        LoginTime,
        UseBlock,
        FinishBuilding,
        PlayTime,
        LevelReach,
        BreedAnimalTime,
    };

    /// The value compared with the thresholds.
    int CurrentProgress() const;
    /// Milestones claimed so far.
    int CurrentMilestone() const;
    /// Whether every milestone has been claimed.
    bool IsComplete() const;
    /// The milestone shown: the next one, or the last once all are claimed.
    int ShownMilestone() const;
    /// Whether the next milestone is reached and not claimed.
    bool CanClaim() const;
    /// Stores one more claimed milestone and pays its reward. Pays nothing when the milestone
    /// is not reached or none is left, so a second click or a stale row pays once.
    bool Claim();

    Kind kind = Kind::LoginTime;
    std::string icon;
    std::string description;
    std::string achivementName;
    std::vector<int> milestones;
    std::vector<std::pair<Currency, int>> milestoneRewards;
};

} // namespace palomir
