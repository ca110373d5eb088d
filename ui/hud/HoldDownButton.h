// A HUD button that acts while it is held.
#pragma once

#include "platform/Event.h"
#include "platform/ui/Selectable.h"

namespace palomir {

/// Held from the press until the release, wherever the finger goes meanwhile; raises
/// `OnPress` and `OnRelease`, and lets code hold it too (a key standing in for the finger).
class HoldDownButton : public Selectable {
public:
    bool IsHeld() const { return pointerHeld || codeHeld; }
    /// Holds or releases it from code.
    void SetHeldByCode(bool on);
    Event<>& OnPress() { return pressed; }
    Event<>& OnRelease() { return released; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    void Change(bool& flag, bool on);

    Event<> pressed;
    Event<> released;
    bool pointerHeld = false;
    bool codeHeld = false;
};

} // namespace palomir
