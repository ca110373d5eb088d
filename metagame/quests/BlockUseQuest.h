// A quest that counts blocks placed from the inventory.
#pragma once

#include "metagame/quests/QuestItem.h"

#include <memory>

namespace palomir {

class BlockPallete;

/// Counts placed blocks: every block with `allowAllBlocks`, otherwise only the day's block,
/// drawn from the date among the palette's types. The reward is drawn from the day.
class BlockUseQuest : public QuestItem {
public:
    int RewardsValue() const override;
    std::string QuestName() const override;
    int Goal() const override { return goal; }
    int IconBlock() const override;
    int OnProgressUpdate() override { return 1; }
    void StartObserve(Object& owner, Listener listener) override;
    void StopObserve() override;

    /// The block that counts today; 0 with `allowAllBlocks` or without a palette.
    int DayBlock() const;

    float rewardsMin = 0.0f;
    float rewardsMax = 1.0f;
    std::string questName;
    int goal = 1;
    bool allowAllBlocks = true;
    std::shared_ptr<const BlockPallete> palette;

private:
    bool Counts(int blockId) const;
};

} // namespace palomir
