// The hotbar: a row of slots whose highlighted slot is what the player holds.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/inventory/IToolBarContainer.h"
#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

class IInteractable;
class ToolBarSlot;

/// The hotbar's contents and selection. The item ids of its slots are kept in the preferences
/// under `USING_BLOCKS_KEY`, survive worlds and runs, and an item sits in at most one slot.
/// Slot 0 is highlighted after every start. One a scene, reachable as `Toolbar::Instance()`.
/// With a layout it shows one slot per entry under `toolbarContainer`, whose first child (a
/// frame that marks the chosen slot) is moved after them.
class Toolbar : public Component, public IToolBarContainer {
public:
    static constexpr std::string_view USING_BLOCKS_KEY = "usingBlocks";
    static constexpr int DEFAULT_SIZE = 8;
    /// No slot highlighted.
    static constexpr int NO_SLOT = -1;

    static Toolbar* Instance();

    int toolbarSize = DEFAULT_SIZE;
    /// Whether an item id is in the item table; an id that is not leaves its slot empty while
    /// it stays in the stored list. Block ids of the world's palette when unset.
    std::function<bool(int)> isKnownItem;
    /// Where the slots go, and how one is built; both set by the layout, or neither.
    Ref<SceneObject> toolbarContainer;
    std::function<Ref<ToolBarSlot>(Ref<SceneObject> container)> toolBarSlotTemplate;
    /// Seconds after the slots are built at which every count is read again, for counts
    /// changed without an announcement (gifts).
    static constexpr float RECHECK_SECONDS = 2.0f;

    /// Raised when the contents or the highlight change.
    Event<> onChanged;

    /// Reads the stored list: the default hotbar when missing or empty, an empty one when any
    /// part is not a decimal integer.
    void Load();
    /// Pads or cuts the list to `toolbarSize` and highlights slot 0.
    void Init();
    void Save() const;
    /// The stored form: ids joined by ",".
    static std::string Format(const std::vector<int>& ids);
    /// The parsed ids, or nothing when a part does not parse.
    static std::optional<std::vector<int>> Parse(std::string_view text);
    static const std::vector<int>& DefaultItems();

    /// The item ids of the slots, 0 for empty, as stored.
    const std::vector<int>& UsingBlocks() const { return usingBlocks; }
    /// The item a slot shows: 0 when empty or when its id is not a known item.
    int SlotItem(int slot) const;
    int HighlightingSlot() const { return highlightingSlot; }
    /// The held item, 0 when nothing is held.
    int HoldingItemId() const;

    /// Uses the held item on a tapped object; false with an empty hand or when the item does
    /// nothing to objects.
    bool TryToUse(IInteractable& target) const;
    /// Highlights a slot (a tap on it, or its number key).
    void Select(int slot);
    /// No slot is highlighted.
    void Unfocus();
    /// A tapped inventory item goes into the highlighted slot, leaving any other slot that held
    /// it; nothing without a highlighted slot. Saved.
    void UpdateSlot(int itemId);
    /// Puts an item into a given slot, leaving any other slot that held it. Saved.
    void UpdateSlotItem(int slot, int itemId);
    /// Gives the hotbar its layout; slots are built now when the hotbar has started already.
    void AttachView(Ref<SceneObject> container,
                    std::function<Ref<ToolBarSlot>(Ref<SceneObject>)> slotTemplate);
    /// A tap on one of the hotbar's own slots highlights it.
    void OnToolBarSlotClick(ToolBarSlot& slot) override;
    /// The shown slots in order; empty without a layout.
    const std::vector<Ref<ToolBarSlot>>& Slots() const { return toolBarSlots; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool IsKnown(int itemId) const;
    void RemoveEverywhere(int itemId);
    void BuildSlots();
    void ShowSlots();

    std::vector<int> usingBlocks;
    int highlightingSlot = NO_SLOT;
    std::vector<Ref<ToolBarSlot>> toolBarSlots;
    bool initialised = false;
};

} // namespace palomir
