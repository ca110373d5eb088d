/*
 * Runs a chain of build steps whose progress is two integers in Prefs: the step counter and the
 * step last built. A finished blueprint that matches writes the current step's index,
 * CurrentProgress compares the two numbers, and a claim raises the counter. Neither number is
 * cached, so the methods read the store again on each call.
 */
#include "metagame/quests/MainBuildQuest.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "metagame/quests/QuestBlueprints.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace palomir {
namespace {

constexpr glm::vec4 MAIN_TAG{0.92f, 0.2f, 0.2f, 1.0f};
constexpr float SORT_FLOOR = 0.99f;

} // namespace

int MainBuildQuest::StepIndex() const
{
    return Prefs::GetInt(questKey + STEP_SUFFIX, 0);
}

const MainBuildQuest::Step* MainBuildQuest::CurrentStep() const
{
    if (requestList.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(requestList.size()) - 1;
    // The counter stands one past the list after the last claim, so it is clamped: with 3 steps,
    // counter 3 still shows index 2.
    return &requestList[static_cast<size_t>(std::clamp(StepIndex(), 0, last))];
}

std::optional<QuestBlueprint> MainBuildQuest::CurrentBlueprint() const
{
    const Step* step = CurrentStep();
    if (!step) {
        return std::nullopt;
    }
    const std::vector<QuestBlueprint> entries = QuestBlueprints::Entries();
    // A step may point outside the catalogue, or the catalogue may be empty. There is no blueprint
    // then, and the panel leaves out the main quest's row.
    if (step->catalogueIndex < 0 || step->catalogueIndex >= static_cast<int>(entries.size())) {
        return std::nullopt;
    }
    return entries[static_cast<size_t>(step->catalogueIndex)];
}

Currency MainBuildQuest::RewardType() const
{
    const Step* step = CurrentStep();
    return step ? step->currency : rewardType;
}

int MainBuildQuest::RewardsValue() const
{
    const Step* step = CurrentStep();
    return step ? step->amount : 0;
}

std::string MainBuildQuest::QuestName() const
{
    const std::optional<QuestBlueprint> blueprint = CurrentBlueprint();
    return "Build an <color=#01998C>" + (blueprint ? blueprint->displayName : std::string());
}

int MainBuildQuest::CurrentProgress() const
{
    const int step = StepIndex();
    // Past the end nothing is claimable again, whatever was built last.
    if (step >= static_cast<int>(requestList.size())) {
        return -1;
    }
    // The stored value is a step index, not a catalogue position. After a claim moves step 2 to 3,
    // the stored 2 no longer matches and progress falls to 0 without a reset.
    return Prefs::GetInt(LAST_BUILT_KEY, -1) == step ? 1 : 0;
}

void MainBuildQuest::StartObserve(Object& owner, Listener)
{
    // Ends an earlier subscription first, as its handle is about to be overwritten. The listener
    // goes unused because the callback saves the progress itself.
    StopObserve();
    subscription = SignalHub::OnBlueprintComplete().Subscribe(owner, [this](const BluePrint& b) {
        const int step = StepIndex();
        if (step >= static_cast<int>(requestList.size())) {
            return;
        }
        const std::optional<QuestBlueprint> current = CurrentBlueprint();
        if (current && b.UniqueId() == current->uniqueId) {
            Prefs::SetInt(LAST_BUILT_KEY, step);
        }
    });
}

void MainBuildQuest::StopObserve()
{
    if (subscription) {
        SignalHub::OnBlueprintComplete().Unsubscribe(subscription);
        subscription = {};
    }
}

void MainBuildQuest::OnClaim()
{
    Prefs::SetInt(questKey + STEP_SUFFIX, StepIndex() + 1);
}

glm::vec4 MainBuildQuest::QuestTagColor() const
{
    return MAIN_TAG;
}

float MainBuildQuest::GetProgressPercentFiltered(float percent) const
{
    // A finished 1 stays 1 and 0 stays 0, while a claimed -1 becomes -0.99.
    return percent * std::clamp(percent, SORT_FLOOR, 1.0f);
}

} // namespace palomir
