// One slot of the hotbar or the inventory panel.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class IInventoryItem;
class IToolBarContainer;
class UiImage;
class UiText;

/// Shows an item's icon and, for counted items, how many are left; a border shows the
/// highlight. Taps go to its container. Counts follow the inventory's change event.
class ToolBarSlot : public Component {
public:
    // --- set by the layout
    Ref<SceneObject> highLightBorder;
    Ref<UiImage> itemIcon;
    Ref<UiText> blockCountText;
    /// The hotbar position (hotbar slots only).
    int index = 0;

    /// Keeps the container (a component that is an `IToolBarContainer`), then shows the item.
    void Init(Component& container, const IInventoryItem* item);
    /// Shows the item of that id in the item table, or nothing.
    void SetItem(int itemId);
    /// Null clears the slot.
    void SetItem(const IInventoryItem* item);
    void ClearItem();
    void SetState(bool on);
    bool IsHighlighted() const;
    /// Rewrites the count of a counted item.
    void ReCheckCount();
    /// Stops showing counts at all.
    void DisableBlockCount();
    void OnClick();
    /// The held item; nullptr when empty.
    const IInventoryItem* Item() const { return item; }
    /// 0 when empty.
    int ItemId() const;
    /// The text the count shows; empty when hidden.
    std::string CountText() const;

protected:
    void OnStart() override;

private:
    Ref<Component> container;
    const IInventoryItem* item = nullptr;
    bool displayBlockCount = true;
};

} // namespace palomir
