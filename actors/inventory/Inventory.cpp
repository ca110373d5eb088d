/*
 * Guards the spending of items and runs the panel that lists them by group. The static half works
 * without a panel: it makes sure counts are loaded, asks the shared counts and announces changes,
 * upon which slots read their numbers again. The component half turns a chosen tab into a group
 * filter, rebuilds the slots for it and passes taps on as an event. The two halves meet in the
 * static events and the current instance.
 */
#include "actors/inventory/Inventory.h"

#include "actors/inventory/ToolBarSlot.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/analytics/BatchLogger.h"
#include "online/player/SharedInventory.h"
#include "platform/Ui.h"
#include "ui/help/HowToPlay.h"
#include "ui/theme/Popup.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

// Null until a panel is created and again after it is destroyed, so callers of `Instance` must
// check.
Inventory*& Current()
{
    static Inventory* instance = nullptr;
    return instance;
}

} // namespace

Inventory* Inventory::Instance()
{
    return Current();
}

// A function-local static exists from its first use, so slots can subscribe before any panel does.
Event<int>& Inventory::OnInventoryChange()
{
    static Event<int> event;
    return event;
}

Event<int>& Inventory::OnToolBarSlot()
{
    static Event<int> event;
    return event;
}

// While the item table is empty nothing is loaded, and the next call tries again. Once the counts
// are loaded, calling this costs one check.
void Inventory::EnsureCounts()
{
    if (!SharedInventory::IsLoaded() && !InventoryItems::All().empty()) {
        SharedInventory::Load(nullptr);
    }
}

bool Inventory::UseItem(int itemId)
{
    // Comes before the spend, so the help page also opens when none is left.
    if (HowToPlay* help = HowToPlay::Instance()) {
        help->ReadItemTutorialIfNotYet(itemId);
    }
    EnsureCounts();
    if (!SharedInventory::UseItem(itemId)) {
        SignalHub::OnTryToUseEmptyBlock().Raise(itemId);
        return false;
    }
    // Raised after the count has dropped, because listeners read the new number straight away.
    OnInventoryChange().Raise(itemId);
    BatchLogger::Log("item", "itemId", int64_t{itemId});
    return true;
}

bool Inventory::IsHaveBlock(int itemId)
{
    EnsureCounts();
    return SharedInventory::IsHaveAny(itemId);
}

int Inventory::GetItemCount(int itemId)
{
    EnsureCounts();
    return SharedInventory::GetItemCount(itemId);
}

void Inventory::Refill()
{
    EnsureCounts();
    SharedInventory::RefillAuto();
    // -1 makes every counted slot read its number again, whatever its item.
    OnInventoryChange().Raise(-1);
}

void Inventory::RefillSpecial(int itemId)
{
    EnsureCounts();
    SharedInventory::RefillSharedInventory(itemId);
    OnInventoryChange().Raise(itemId);
}

std::vector<int> Inventory::ItemsOfGroup(BlockGroup group)
{
    const auto wanted = static_cast<int32_t>(group);
    std::vector<int> ids;
    const auto& items = InventoryItems::All();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // True when no wanted flag is missing from the item. For wanted 011, an item with 111 is
        // listed, while one with 001 lacks 010 and is left out.
        if ((wanted & ~static_cast<int32_t>((*it)->Group())) == 0) {
            ids.push_back((*it)->Id());
        }
    }
    return ids;
}

const std::vector<Inventory::Tab>& Inventory::DefaultTabs()
{
    static const std::vector<Tab> tabs{
        {BlockGroup::Base1, "Basic"},         {BlockGroup::Base2, "Building"},
        {BlockGroup::Color, "Colours"},       {BlockGroup::Glass, "Glass"},
        {BlockGroup::Plant, "Plants"},        {BlockGroup::Light, "Lights"},
        {BlockGroup::Furniture, "Furniture"}, {BlockGroup::Furniture2, "Home"},
        {BlockGroup::Rare1, "Rare"},          {BlockGroup::Special, "Special"},
        {BlockGroup::Logic, "Logic"},         {BlockGroup::Sound, "Sound"},
        {BlockGroup::Animal1, "Animals"},     {BlockGroup::Animal2, "Pets"},
        {BlockGroup::Vehicle, "Vehicles"},
    };
    // The group None lists every item, those only developers may place among them.
    static const std::vector<Tab> developerTabs = [] {
        std::vector<Tab> all = tabs;
        all.push_back({BlockGroup::None, "All"});
        return all;
    }();
    // A panel copies this table when it is constructed, so a later change of the switch does not
    // alter a panel that exists.
    return Settings::Developer() ? developerTabs : tabs;
}

void Inventory::OnCreate()
{
    Current() = this;
}

// Clears the pointer only if it is still its own: when a new panel is created before the old one
// goes, the new one stays current.
void Inventory::OnDestroy()
{
    if (Current() == this) {
        Current() = nullptr;
    }
}

void Inventory::OnStart()
{
    Commons::WaitUntil(
        *this,
        [] {
            // A scene without a GlobalData object must not wait for it forever, so its absence
            // counts as started.
            const bool started = GlobalData::IsWakeUp() || !SceneManager::Find("GlobalData");
            return started && World::IsWorldReady();
        },
        [this] {
            // `Show` may have opened a tab during the wait; that choice is kept.
            if (selectingTab < 0 && !tabs.empty()) {
                ChangeTab(0);
            }
        });
}

// If the panel has a Popup, its state is the answer and the active flag is ignored. `Show` and
// `Hide` choose in the same way, and the three must stay in step for `ToggleDisplay` to work.
bool Inventory::IsShown() const
{
    if (const SceneObject* p = panel.Get()) {
        const Popup* popup = p->GetComponent<Popup>();
        return popup ? popup->IsShown() : p->ActiveSelf();
    }
    return false;
}

void Inventory::Show()
{
    if (!panel) {
        return;
    }
    // Opened before the wait in `OnStart` has ended, the panel would otherwise appear empty.
    if (selectingTab < 0 && !tabs.empty()) {
        ChangeTab(0);
    }
    if (Popup* popup = panel->GetComponent<Popup>()) {
        popup->Show();
    } else {
        panel->SetActive(true);
    }
}

void Inventory::Hide()
{
    if (SceneObject* p = panel.Get()) {
        if (Popup* popup = p->GetComponent<Popup>()) {
            popup->Hide();
        } else {
            p->SetActive(false);
        }
    }
}

void Inventory::ToggleDisplay()
{
    if (IsShown()) {
        Hide();
    } else {
        Show();
    }
}

// An index outside the table changes nothing. Choosing the open tab again rebuilds its list.
void Inventory::ChangeTab(int tab)
{
    if (tab < 0 || tab >= static_cast<int>(tabs.size())) {
        return;
    }
    // Set before the callback, so that `SelectingTab` already gives the new tab inside it.
    selectingTab = tab;
    if (showTab) {
        showTab(tab);
    }
    if (UiText* name = tabNameTxt.Get()) {
        name->SetText(tabs[static_cast<size_t>(tab)].displayName);
    }
    Filter(tabs[static_cast<size_t>(tab)].blockGroup);
}

void Inventory::Filter(BlockGroup group)
{
    currentBlockGroup = group;
    if (SceneObject* help = tutorialButton.Get()) {
        // The same all-flags test as in `ItemsOfGroup`: the button shows only if each flag of the
        // group has a help page.
        const auto have = static_cast<int32_t>(haveTutorialBlockGroup);
        help->SetActive((static_cast<int32_t>(group) & ~have) == 0);
    }
    SceneObject* container = itemContainer.Get();
    if (!container) {
        return;
    }
    // Counting upwards relies on Destroy leaving the child list as it is during the loop; if
    // children left at once, every second one would be skipped.
    for (int i = 0; i < container->ChildCount(); ++i) {
        container->Child(i).Destroy();
    }
    // Emptied even when no template is set, so the list holds no slots of the previous group.
    listed.clear();
    if (!itemTemplate) {
        return;
    }
    for (const int id : ItemsOfGroup(group)) {
        Ref<ToolBarSlot> slot = itemTemplate(itemContainer);
        if (ToolBarSlot* s = slot.Get()) {
            const IInventoryItem* item = InventoryItems::Find(id);
            s->Init(*this, item);
            s->SetState(false);
            // Named after its item, for screen readers and the test driver.
            if (item && !item->DisplayName().empty()) {
                s->Owner().SetName(item->DisplayName());
            }
            listed.push_back(slot);
        }
    }
    // The position belongs to the previous list, so it is reset for the new one.
    if (auto* scroll = container->GetComponentInParent<ScrollView>()) {
        scroll->SetNormalizedPosition({0.0f, 1.0f});
    }
}

void Inventory::OnTutorialButtonClick()
{
    if (HowToPlay* help = HowToPlay::Instance()) {
        help->OpenSpecificPageRelatedToBlockGroup(currentBlockGroup);
    }
}

// A tap in the panel spends nothing; it only announces the id, which is 0 for a slot without an
// item.
void Inventory::OnToolBarSlotClick(ToolBarSlot& slot)
{
    OnToolBarSlot().Raise(slot.ItemId());
}

} // namespace palomir
