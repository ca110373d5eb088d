// A quest definition: what it counts, what it pays and how it reads.
#pragma once

#include "foundation/hub/Currency.h"
#include "metagame/quests/QuestGoBehaviour.h"
#include "platform/Event.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace palomir {

/// Base of the quest kinds. A quest counts events between `StartObserve` and `StopObserve`,
/// handing each counted event to the observer's listener; the observer keeps the counts.
/// Definitions are content and live for the run. Main thread only.
class QuestItem {
public:
    using Listener = std::function<void(QuestItem&)>;

    virtual ~QuestItem() = default;

    virtual Currency RewardType() const { return rewardType; }
    virtual int RewardsValue() const = 0;
    virtual std::string QuestName() const = 0;
    virtual int Goal() const = 0;
    /// An emoji or icon symbol.
    virtual std::string Icon() const { return questIcon; }
    /// A block whose icon stands for the quest instead of `Icon`, or 0.
    virtual int IconBlock() const { return 0; }
    /// The increment for one counted event.
    virtual int OnProgressUpdate() = 0;
    /// Counts events from now on, each handed to `listener`; the listening ends with `owner`.
    virtual void StartObserve(Object& owner, Listener listener);
    virtual void StopObserve();
    virtual void OnClaim() {}
    virtual glm::vec4 QuestTagColor() const { return glm::vec4(1.0f); }
    virtual std::string QuestTagName() const { return "Daily"; }
    /// The panel's sort key for a share of the goal.
    virtual float GetProgressPercentFiltered(float percent) const { return percent; }

    /// Hands the quest to its listener.
    void OnAction();

    /// A draw that depends on `seed` alone: an integer in [min, max). Quests drawn from the
    /// date read the same all day on every device.
    static int DateDraw(int seed, int min, int max);

    std::string trackingEventName;
    std::string questIcon;
    QuestGoBehaviour questGoBehaviour;
    Currency rewardType = Currency::Coin;

protected:
    Listener listener;
    Subscription subscription;
};

} // namespace palomir
