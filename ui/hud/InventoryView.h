// The layouts of the hotbar's slots and of the inventory panel.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class Inventory;
class SceneObject;
class ToolBarSlot;

/// Builds the pieces of the block inventory from the theme.
class InventoryView {
public:
    /// A hotbar slot under `container`: icon, count and number key hint, `size` units square.
    static Ref<ToolBarSlot> HotbarSlot(Ref<SceneObject> container, float size);
    /// The inventory panel as a popup under `root`: tabs down the left, the open tab's items in
    /// a scrolling grid. Starts hidden.
    static Ref<Inventory> Build(Ref<SceneObject> root);
};

} // namespace palomir
