// The block inventory: the one gate for spending items, and the panel that lists them.
#pragma once

#include "actors/inventory/IToolBarContainer.h"
#include "platform/Event.h"
#include "platform/Scene.h"
#include "voxel/palette/BlockGroup.h"

#include <string>
#include <vector>

namespace palomir {

class ToolBarSlot;
class UiText;

/// Every spend of a counted item goes through `UseItem`, and every check through
/// `IsHaveBlock`; the counts live in the shared item counts. The component is the inventory
/// panel: one tab per block group, each listing the items of its group, last table entry
/// first. Tapping an item puts it into the hotbar's highlighted slot. One a scene. Main
/// thread only.
class Inventory : public Component, public IToolBarContainer {
public:
    struct Tab {
        BlockGroup blockGroup = BlockGroup::None;
        std::string displayName;
    };

    static Inventory* Instance();
    /// An item id whose count changed, or -1 when any may have.
    static Event<int>& OnInventoryChange();
    /// An item of the panel was tapped, with its id.
    static Event<int>& OnToolBarSlot();

    /// Spends one unit: true and the change event when one was left; otherwise false and the
    /// empty-item event. Opens the item's help page on its first use either way.
    static bool UseItem(int itemId);
    /// At least one is left. Changes and announces nothing.
    static bool IsHaveBlock(int itemId);
    /// 0 for an id without an entry.
    static int GetItemCount(int itemId);
    /// Refills every item that refills automatically.
    static void Refill();
    /// Refills one item.
    static void RefillSpecial(int itemId);
    /// Full stacks for every item when the counts were never loaded.
    static void EnsureCounts();

    /// The ids listed under a group, last table entry first: items carrying every flag of
    /// `group` (the group None lists everything).
    static std::vector<int> ItemsOfGroup(BlockGroup group);
    /// The tabs in order: one per block group, and with the developer switch one more that
    /// lists everything.
    static const std::vector<Tab>& DefaultTabs();

    // --- set by the layout
    std::vector<Tab> tabs = DefaultTabs();
    Ref<SceneObject> panel;
    Ref<SceneObject> itemContainer;
    Ref<UiText> tabNameTxt;
    /// Builds one item slot under the container; the layout supplies it.
    std::function<Ref<ToolBarSlot>(Ref<SceneObject> container)> itemTemplate;
    /// Tells the tab buttons which one is open.
    std::function<void(int tab)> showTab;
    /// Groups that have a help page.
    BlockGroup haveTutorialBlockGroup = BlockGroup::None;
    Ref<SceneObject> tutorialButton;

    bool IsShown() const;
    void Show();
    void Hide();
    void ToggleDisplay();
    void ChangeTab(int tab);
    int SelectingTab() const { return selectingTab; }
    BlockGroup CurrentBlockGroup() const { return currentBlockGroup; }
    /// Rebuilds the listed slots for a group.
    void Filter(BlockGroup group);
    /// The listed slots, in shown order.
    const std::vector<Ref<ToolBarSlot>>& ListedSlots() const { return listed; }
    void OnTutorialButtonClick();
    void OnToolBarSlotClick(ToolBarSlot& slot) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    int selectingTab = -1;
    BlockGroup currentBlockGroup = BlockGroup::None;
    std::vector<Ref<ToolBarSlot>> listed;
};

} // namespace palomir
