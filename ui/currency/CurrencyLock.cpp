/*
 * Compares the balance with the requirement, where an equal amount already unlocks, and sets the
 * overlay to match.
 */
#include "ui/currency/CurrencyLock.h"

#include "online/player/CurrencyData.h"

namespace palomir {

bool CurrencyLock::IsUnlocked() const
{
    return CurrencyData::GetCurrency(currency) >= unlockRequirement;
}

void CurrencyLock::ValidateLock()
{
    if (SceneObject* overlay = lockOverlay.Get()) {
        overlay->SetActive(!IsUnlocked());
    }
}

} // namespace palomir
