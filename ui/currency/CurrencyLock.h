// A lock over something that opens once the player has enough of a currency.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Scene.h"

namespace palomir {

/// Shows `lockOverlay` while the player holds less than `unlockRequirement` of `currency`.
/// It checks each time it is enabled, not while it stays enabled.
class CurrencyLock : public Component {
public:
    bool IsUnlocked() const;
    void ValidateLock();

    Currency currency = Currency::Coin;
    int unlockRequirement = 0;
    Ref<SceneObject> lockOverlay;

protected:
    void OnEnable() override { ValidateLock(); }
};

} // namespace palomir
