/*
 * Shows one item as an icon with an optional count and reports taps to whoever holds the slot.
 * Setting an item updates the icon and then the count, and a change event makes the slot read its
 * count again from the inventory. The icon, label and border are optional, and a slot without them
 * skips that part.
 */
#include "actors/inventory/ToolBarSlot.h"

#include "actors/inventory/IToolBarContainer.h"
#include "actors/inventory/Inventory.h"
#include "platform/Ui.h"
#include "voxel/palette/BlockIcons.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"

namespace palomir {

void ToolBarSlot::OnStart()
{
    Inventory::OnInventoryChange().Subscribe(*this, [this](int id) {
        // Answers to its own item's id or to -1, and leaves out items with a MaxStack of 0, which
        // carry no count.
        if (displayBlockCount && item && item->MaxStack() != 0 && (id == -1 || id == item->Id())) {
            ReCheckCount();
        }
    });
}

void ToolBarSlot::Init(Component& owner, const IInventoryItem* newItem)
{
    // Kept as a plain Component reference; `OnClick` finds the receiving interface in it with a
    // cast.
    container = Ref<Component>(owner);
    SetItem(newItem);
}

void ToolBarSlot::SetItem(int itemId)
{
    SetItem(InventoryItems::Find(itemId));
}

void ToolBarSlot::SetItem(const IInventoryItem* newItem)
{
    // An id that is not in the table arrives here as null and empties the slot instead of keeping
    // the old item.
    if (!newItem) {
        ClearItem();
        return;
    }
    // Borrowed, not owned: the item must live as long as the slot shows it.
    item = newItem;
    if (UiImage* icon = itemIcon.Get()) {
        icon->SetSprite(BlockIcons::For(item->Icon()));
        icon->Owner().SetActive(true);
    }
    ReCheckCount();
}

void ToolBarSlot::ClearItem()
{
    item = nullptr;
    if (UiImage* icon = itemIcon.Get()) {
        icon->Owner().SetActive(false);
    }
    if (UiText* count = blockCountText.Get()) {
        count->Owner().SetActive(false);
    }
}

void ToolBarSlot::SetState(bool on)
{
    if (SceneObject* border = highLightBorder.Get()) {
        border->SetActive(on);
    }
}

bool ToolBarSlot::IsHighlighted() const
{
    const SceneObject* border = highLightBorder.Get();
    return border && border->ActiveSelf();
}

// Also hides the label, so a slot that changes from a counted item to an uncounted one does not
// keep the old number.
void ToolBarSlot::ReCheckCount()
{
    UiText* count = blockCountText.Get();
    if (!count) {
        return;
    }
    const bool counted = displayBlockCount && item && item->MaxStack() != 0;
    count->Owner().SetActive(counted);
    if (counted) {
        count->SetText(std::to_string(Inventory::GetItemCount(item->Id())));
    }
}

void ToolBarSlot::DisableBlockCount()
{
    // The flag matters as much as the hiding: without it the next `ReCheckCount` would show the
    // label again.
    displayBlockCount = false;
    if (UiText* count = blockCountText.Get()) {
        count->Owner().SetActive(false);
    }
}

void ToolBarSlot::OnClick()
{
    // The cast yields null for a missing container or one without the interface, and the tap is
    // then dropped.
    if (auto* receiver = dynamic_cast<IToolBarContainer*>(container.Get())) {
        receiver->OnToolBarSlotClick(*this);
    }
}

int ToolBarSlot::ItemId() const
{
    return item ? item->Id() : 0;
}

std::string ToolBarSlot::CountText() const
{
    const UiText* count = blockCountText.Get();
    // A hidden label may still hold an old number, so it counts as empty text.
    return count && count->Owner().ActiveSelf() ? std::string(count->Text()) : std::string();
}

} // namespace palomir
