// A wheel slot that adds inventory items.
#pragma once

#include "metagame/wheel/SpinRewardData.h"

namespace palomir {

class SpinItemReward : public SpinRewardData {
public:
    static constexpr const char* BLOCK_ICON = "\xF0\x9F\xA7\xB1";

    std::string Icon() const override { return BLOCK_ICON; }
    void OnReceived(FortuneSpinController& wheel) override;

    /// The inventory item's id.
    int itemId = 0;
};

} // namespace palomir
