// The main quest: build the listed blueprints one after another.
#pragma once

#include "metagame/quests/QuestItem.h"

#include <optional>
#include <vector>

namespace palomir {

struct QuestBlueprint;

/// Walks through `requestList`, one built-in blueprint a step. Building the current step's
/// blueprint makes the step claimable; the claim moves to the next step. After the last step
/// its progress stays -1: building that blueprint again pays nothing.
class MainBuildQuest : public QuestItem {
public:
    static constexpr const char* LAST_BUILT_KEY = "LastBuiltIndex";
    static constexpr const char* STEP_SUFFIX = "_step";

    /// One step: a position in the built-in catalogue and its reward.
    struct Step {
        int catalogueIndex = 0;
        int amount = 0;
        Currency currency = Currency::Coin;
    };

    Currency RewardType() const override;
    int RewardsValue() const override;
    std::string QuestName() const override;
    int Goal() const override { return 1; }
    int OnProgressUpdate() override { return 0; }
    void StartObserve(Object& owner, Listener listener) override;
    void StopObserve() override;
    void OnClaim() override;
    glm::vec4 QuestTagColor() const override;
    std::string QuestTagName() const override { return "Main"; }
    float GetProgressPercentFiltered(float percent) const override;

    /// The step counter; at or past the end once every step is claimed.
    int StepIndex() const;
    /// 1 when the current step's blueprint is built, -1 after the last step, else 0.
    int CurrentProgress() const;
    /// The blueprint of the step shown (the last one after the end); none without it.
    std::optional<QuestBlueprint> CurrentBlueprint() const;

    std::vector<Step> requestList;
    std::string questKey = "MainBuildQuest";

private:
    const Step* CurrentStep() const;
};

} // namespace palomir
