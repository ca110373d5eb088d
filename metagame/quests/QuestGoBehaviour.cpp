/*
 * Closes the quest panel, then does what the stored kind asks: nothing more, toggling the
 * inventory, or raising the OpenBuild event.
 */
#include "metagame/quests/QuestGoBehaviour.h"

#include "actors/inventory/Inventory.h"
#include "metagame/quests/QuestController.h"
#include "ui/widgets/EventListener.h"

namespace palomir {

void QuestGoBehaviour::OnGo() const
{
    // Without a panel the action below still runs.
    if (const Ref<QuestController> panel = QuestController::Instance()) {
        panel->Hide();
    }
    switch (kind) {
    case Kind::BackToGame:
        break;
    case Kind::GoInventory:
        if (Inventory* inventory = Inventory::Instance()) {
            inventory->ToggleDisplay();
        }
        break;
    case Kind::GoToBuild:
        EventListener::OnEvent().Raise("OpenBuild");
        break;
    }
}

} // namespace palomir
