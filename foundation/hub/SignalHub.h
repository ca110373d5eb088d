// Application-wide events through which subsystems that do not know each other talk.
#pragma once

#include "foundation/hub/Currency.h"
#include "platform/Event.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace palomir {

class BluePrint;
class Camera;
class Component;

/// Events any code may raise or listen to; they live for the whole run. Listeners are called
/// in the order they subscribed. Main thread only.
class SignalHub {
public:
    /// A blueprint build was finished (guided or instant).
    static Event<const BluePrint&>& OnBlueprintComplete();
    /// An amount changed at once by `delta`.
    static Event<Currency, int>& OnCurrencyChange();
    /// The costume should be applied again.
    static Event<>& OnCostumeUpdateRequest();
    /// The player tried to use an item of which none are left.
    static Event<int>& OnTryToUseEmptyBlock();
    static Event<>& OnAdsFailedToShown();
    /// A cell was edited; the zero vector stands for a change anywhere.
    static Event<glm::vec3>& OnBlockUpdate();
    static Event<Ref<Camera>>& OnMainCameraChanged();
    /// Whether any overlay screen is open, raised by every `SetOverlayState`.
    static Event<bool>& OnAnyOverlay();

    /// Adds `owner` to the overlay owners (once) or removes it, then raises `OnAnyOverlay`
    /// with whether any owner remains, also when nothing changed. An owner stays until it
    /// reports off, even if it is destroyed meanwhile.
    static void SetOverlayState(const Component& owner, bool on);
    /// Empties the overlay owners without raising anything.
    static void ClearOverlays();
    static int OverlayCount();
};

} // namespace palomir
