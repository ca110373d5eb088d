/*
 * Adds the slot's amount of one shared inventory item when won.
 */
#include "metagame/wheel/SpinItemReward.h"

#include "online/player/SharedInventory.h"

namespace palomir {

void SpinItemReward::OnReceived(FortuneSpinController&)
{
    SharedInventory::UpdateSharedItemCount(itemId, Amount());
}

} // namespace palomir
