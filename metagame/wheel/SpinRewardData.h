// One slot of the fortune wheel.
#pragma once

#include <string>

namespace palomir {

class FortuneSpinController;

/// A wheel slot: its weight in the draw and what it grants. Main thread only.
class SpinRewardData {
public:
    virtual ~SpinRewardData() = default;

    /// An emoji or icon symbol.
    virtual std::string Icon() const = 0;
    virtual int Amount() const { return amount; }
    /// Grants the reward.
    virtual void OnReceived(FortuneSpinController& wheel) = 0;

    int rate = 1;
    int amount = 1;
};

} // namespace palomir
