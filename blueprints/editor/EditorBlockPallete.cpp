/*
 * Keeps one slot chosen and tells listeners about the choice. Taps on a slot and items from the
 * inventory both end in Choose, which stores the slot, lights it and raises the event last, so a
 * listener that reads SelectedBlockId gets the new block.
 */
#include "blueprints/editor/EditorBlockPallete.h"

#include "actors/inventory/Inventory.h"
#include "actors/inventory/ToolBarSlot.h"
#include "ui/hud/InventoryView.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

Ref<EditorBlockPallete> EditorBlockPallete::Build(Ref<SceneObject> container, float slotSize)
{
    auto& palette = container->AddComponent<EditorBlockPallete>();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        Ref<ToolBarSlot> slot = InventoryView::HotbarSlot(container, slotSize);
        // The nine slots start with ids 2 to 10.
        slot->Init(palette, InventoryItems::Find(FIRST_BLOCK_ID + i));
        slot->DisableBlockCount();
        slot->SetState(false);
        palette.slots.push_back(slot);
    }
    if (!palette.slots.empty()) {
        // Goes through the tap path, so the first slot is both lit and stored as chosen.
        palette.OnToolBarSlotClick(*palette.slots.front());
    }
    return Ref<EditorBlockPallete>(palette);
}

void EditorBlockPallete::OnCreate()
{
    // Bound to this palette: the listener goes with it.
    Inventory::OnToolBarSlot().Subscribe(*this, [this](int id) { OnInventorySlotClick(id); });
}

void EditorBlockPallete::OnToolBarSlotClick(ToolBarSlot& slot)
{
    // Only a different slot is switched off; on the first call there is no previous one.
    if (ToolBarSlot* previous = selectingSlot.Get(); previous && previous != &slot) {
        previous->SetState(false);
    }
    Choose(slot);
}

void EditorBlockPallete::OnInventorySlotClick(int itemId)
{
    ToolBarSlot* chosen = selectingSlot.Get();
    if (!chosen) {
        return;
    }
    // The slot object stays and only its item changes, so the references in slots remain valid.
    chosen->SetItem(itemId);
    chosen->DisableBlockCount();
    Choose(*chosen);
}

int EditorBlockPallete::SelectedBlockId() const
{
    const ToolBarSlot* chosen = selectingSlot.Get();
    return chosen ? chosen->ItemId() : 0;
}

void EditorBlockPallete::Choose(ToolBarSlot& slot)
{
    selectingSlot = Ref<ToolBarSlot>(slot);
    slot.SetState(true);
    focusingItemChange.Raise();
}

} // namespace palomir
