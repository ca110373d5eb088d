// A quest to build the day's blueprint.
#pragma once

#include "metagame/quests/QuestItem.h"

#include <optional>

namespace palomir {

struct QuestBlueprint;

/// Completes when the day's built-in blueprint, drawn from the date, is built once.
class DoneBlueprintQuest : public QuestItem {
public:
    int RewardsValue() const override;
    std::string QuestName() const override;
    int Goal() const override { return 1; }
    int OnProgressUpdate() override { return 1; }
    void StartObserve(Object& owner, Listener listener) override;
    void StopObserve() override;

    /// Today's entry of the catalogue; none while the catalogue is empty.
    static std::optional<QuestBlueprint> DayBlueprint();

    int rewardMin = 0;
    int rewardMax = 1;
};

} // namespace palomir
