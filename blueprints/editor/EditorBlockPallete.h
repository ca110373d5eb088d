// The area editor's row of blocks to fill with.
#pragma once

#include "actors/inventory/IToolBarContainer.h"
#include "platform/Event.h"
#include "platform/Scene.h"

#include <vector>

namespace palomir {

class ToolBarSlot;

/// A row of block slots, one of them chosen. It starts with the blocks of ids
/// `FIRST_BLOCK_ID` onwards and the first chosen; tapping a slot chooses it, and an item
/// tapped in the inventory panel takes the chosen slot's place. Main thread only.
class EditorBlockPallete : public Component, public IToolBarContainer {
public:
    static constexpr int SLOT_COUNT = 9;
    static constexpr int FIRST_BLOCK_ID = 2;

    /// The palette's slots, `slotSize` units square, under `container`.
    static Ref<EditorBlockPallete> Build(Ref<SceneObject> container, float slotSize);

    void OnToolBarSlotClick(ToolBarSlot& slot) override;
    /// The inventory panel's item, with its id.
    void OnInventorySlotClick(int itemId);
    /// The chosen block's id; 0 when none is chosen.
    int SelectedBlockId() const;
    const std::vector<Ref<ToolBarSlot>>& Slots() const { return slots; }
    /// Raised when the chosen block changes.
    Event<>& OnFocusingItemChange() { return focusingItemChange; }

protected:
    void OnCreate() override;

private:
    void Choose(ToolBarSlot& slot);

    std::vector<Ref<ToolBarSlot>> slots;
    Ref<ToolBarSlot> selectingSlot;
    Event<> focusingItemChange;
};

} // namespace palomir
