// A wheel slot that pays a currency.
#pragma once

#include "foundation/hub/Currency.h"
#include "metagame/wheel/SpinRewardData.h"

namespace palomir {

class SpinCurrencyReward : public SpinRewardData {
public:
    std::string Icon() const override;
    void OnReceived(FortuneSpinController& wheel) override;

    Currency currency = Currency::Coin;
};

} // namespace palomir
