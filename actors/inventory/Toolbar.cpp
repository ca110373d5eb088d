/*
 * Keeps the hotbar's item ids and highlighted index, and mirrors them in slot components when a
 * layout is attached. After the world is ready, the stored list is loaded, fitted to the toolbar's
 * size and shown. Later changes to the list or the highlight go through `ShowSlots` and then raise
 * `onChanged`, so listeners see the finished state. Slots are built by whichever comes second,
 * `Init` or `AttachView`. Item changes are saved at once; the highlight is not.
 */
#include "actors/inventory/Toolbar.h"

#include <charconv>

#include "actors/inventory/Inventory.h"
#include "actors/inventory/ToolBarSlot.h"
#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Prefs.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/IInventoryItem.h"
#include "voxel/palette/InventoryItems.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

Toolbar*& Current()
{
    static Toolbar* instance = nullptr;
    return instance;
}

} // namespace

Toolbar* Toolbar::Instance()
{
    return Current();
}

void Toolbar::OnCreate()
{
    Current() = this;
}

void Toolbar::OnDestroy()
{
    // Another toolbar may have registered itself before this one is destroyed; clearing without
    // the test would lose it.
    if (Current() == this) {
        Current() = nullptr;
    }
}

void Toolbar::OnStart()
{
    // Subscribing before the wait does no harm: until `Init` runs, `highlightingSlot` is `NO_SLOT`
    // and `UpdateSlot` ignores the tap.
    Inventory::OnToolBarSlot().Subscribe(*this, [this](int itemId) { UpdateSlot(itemId); });
    Commons::WaitUntil(
        *this,
        [] {
            // The root holds the start-up back only where there is one: a world opened
            // straight from the command line has none.
            const bool started = GlobalData::IsWakeUp() || !SceneManager::Find("GlobalData");
            return started && World::IsWorldReady();
        },
        [this] {
            Load();
            Init();
        });
}

// Six ids, so at the default size of 8 `Init` adds two empty slots. -3001 has to stay equal to
// `FunctionalItemDefine::FIRST_EGG`.
const std::vector<int>& Toolbar::DefaultItems()
{
    // Grass, the first usable item, then stone, planks, glass and brick.
    static const std::vector<int> items{63, -3001, 6, 7, 8, 9};
    return items;
}

std::string Toolbar::Format(const std::vector<int>& ids)
{
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ',';
        }
        text += std::to_string(ids[i]);
    }
    return text;
}

// "63,-3001,6" gives three ids. An empty part, a space, or a number too large for int rejects the
// whole text, not just that part.
std::optional<std::vector<int>> Toolbar::Parse(std::string_view text)
{
    std::vector<int> ids;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part = text.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // `from_chars` stops at the first foreign character without an error, so "6x" is caught
        // only by comparing `end`.
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) {
            return std::nullopt;
        }
        ids.push_back(id);
        if (comma == std::string_view::npos) {
            return ids;
        }
        // After a trailing comma `start` equals the text's length, which `substr` accepts; the
        // empty part then fails.
        start = comma + 1;
    }
}

void Toolbar::Load()
{
    const std::string stored = Prefs::GetString(USING_BLOCKS_KEY);
    if (stored.empty()) {
        usingBlocks = DefaultItems();
        return;
    }
    // Unreadable text stays in the preferences until something calls `Save`.
    usingBlocks = Parse(stored).value_or(std::vector<int>{});
}

void Toolbar::Init()
{
    // The clamp comes before the cast, since a negative size would turn into a huge unsigned one.
    // Ids past the size are dropped here, and the next save drops them from the preferences too.
    usingBlocks.resize(static_cast<size_t>(std::max(toolbarSize, 0)), 0);
    highlightingSlot = toolbarSize > 0 ? 0 : NO_SLOT;
    initialised = true;
    BuildSlots();
    onChanged.Raise();
}

void Toolbar::AttachView(Ref<SceneObject> container,
                         std::function<Ref<ToolBarSlot>(Ref<SceneObject>)> slotTemplate)
{
    toolbarContainer = container;
    toolBarSlotTemplate = std::move(slotTemplate);
    if (initialised) {
        BuildSlots();
    }
}

void Toolbar::BuildSlots()
{
    SceneObject* container = toolbarContainer.Get();
    if (!container || !toolBarSlotTemplate) {
        return;
    }
    for (const Ref<ToolBarSlot>& old : toolBarSlots) {
        if (ToolBarSlot* slot = old.Get()) {
            slot->Owner().Destroy();
        }
    }
    toolBarSlots.clear();
    Ref<SceneObject> marker =
        container->ChildCount() > 0 ? Ref<SceneObject>(container->Child(0)) : Ref<SceneObject>();
    for (int i = 0; i < toolbarSize; ++i) {
        Ref<ToolBarSlot> slot = toolBarSlotTemplate(toolbarContainer);
        ToolBarSlot* s = slot.Get();
        if (!s) {
            continue;
        }
        s->Init(*this, nullptr);
        s->index = i;
        toolBarSlots.push_back(slot);
    }
    if (SceneObject* m = marker.Get()) {
        m->SetSiblingIndex(container->ChildCount() - 1);
    }
    ShowSlots();
    // The slot list is read when the timer fires, so slots rebuilt in the meantime are the ones
    // refreshed.
    Commons::SetTimeoutUnscaledTime(
        *this,
        [this] {
            for (const Ref<ToolBarSlot>& slot : toolBarSlots) {
                if (ToolBarSlot* s = slot.Get()) {
                    s->ReCheckCount();
                }
            }
        },
        RECHECK_SECONDS);
}

// Redraws every slot from the list; with `NO_SLOT` no index matches and all borders go off.
void Toolbar::ShowSlots()
{
    for (size_t i = 0; i < toolBarSlots.size(); ++i) {
        ToolBarSlot* slot = toolBarSlots[i].Get();
        if (!slot) {
            continue;
        }
        slot->SetItem(InventoryItems::Find(SlotItem(static_cast<int>(i))));
        slot->SetState(static_cast<int>(i) == highlightingSlot);
    }
}

void Toolbar::OnToolBarSlotClick(ToolBarSlot& slot)
{
    Select(slot.index);
}

void Toolbar::Save() const
{
    Prefs::SetString(USING_BLOCKS_KEY, Format(usingBlocks));
}

// Zero is refused first, so `isKnownItem` is never asked about the empty slot.
bool Toolbar::IsKnown(int itemId) const
{
    if (itemId == 0) {
        return false;
    }
    if (isKnownItem) {
        return isKnownItem(itemId);
    }
    return InventoryItems::Find(itemId) != nullptr;
}

int Toolbar::SlotItem(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(usingBlocks.size())) {
        return 0;
    }
    const int id = usingBlocks[static_cast<size_t>(slot)];
    return IsKnown(id) ? id : 0;
}

int Toolbar::HoldingItemId() const
{
    return SlotItem(highlightingSlot);
}

bool Toolbar::TryToUse(IInteractable& target) const
{
    const IInventoryItem* item = InventoryItems::Find(HoldingItemId());
    return item != nullptr && item->OnUse(target);
}

// The range comes from the id list, not the shown slots, so selecting works without a layout.
// Before `Init` the list is empty and every call is ignored.
void Toolbar::Select(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(usingBlocks.size()) || slot == highlightingSlot) {
        return;
    }
    highlightingSlot = slot;
    ShowSlots();
    onChanged.Raise();
}

void Toolbar::Unfocus()
{
    highlightingSlot = NO_SLOT;
    ShowSlots();
    onChanged.Raise();
}

void Toolbar::RemoveEverywhere(int itemId)
{
    for (int& id : usingBlocks) {
        if (id == itemId) {
            id = 0;
        }
    }
}

void Toolbar::UpdateSlot(int itemId)
{
    if (highlightingSlot == NO_SLOT) {
        return;
    }
    UpdateSlotItem(highlightingSlot, itemId);
}

void Toolbar::UpdateSlotItem(int slot, int itemId)
{
    if (slot < 0 || slot >= static_cast<int>(usingBlocks.size())) {
        return;
    }
    // Clearing must come before writing, or it would wipe the slot just filled. Putting 6 into
    // slot 0 of {63, -3001, 6} gives {6, -3001, 0}: the replaced 63 is dropped, not swapped.
    RemoveEverywhere(itemId);
    usingBlocks[static_cast<size_t>(slot)] = itemId;
    Save();
    ShowSlots();
    onChanged.Raise();
}

} // namespace palomir
