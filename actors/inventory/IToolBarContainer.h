// What receives the taps of slots.
#pragma once

namespace palomir {

class ToolBarSlot;

/// The inventory panel and the hotbar receive the taps of their slots.
class IToolBarContainer {
public:
    virtual void OnToolBarSlotClick(ToolBarSlot& slot) = 0;

protected:
    ~IToolBarContainer() = default;
};

} // namespace palomir
