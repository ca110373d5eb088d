/*
 * Holds the application's shared events in one static `Hub`, built on first use, and hands out
 * references for subscribing and raising. It also tracks which components have an overlay open,
 * and `SetOverlayState` turns that list into one yes-or-no event.
 */
#include "foundation/hub/SignalHub.h"

#include "platform/Scene.h"

#include <algorithm>

namespace palomir {

namespace {

struct Hub {
    Event<const BluePrint&> blueprintComplete;
    Event<Currency, int> currencyChange;
    Event<> costumeUpdateRequest;
    Event<int> tryToUseEmptyBlock;
    Event<> adsFailedToShown;
    Event<glm::vec3> blockUpdate;
    Event<Ref<Camera>> mainCameraChanged;
    Event<bool> anyOverlay;
    // Identified by slot and generation, so a destroyed owner still counts until it reports off.
    std::vector<Ref<const Component>> overlaying;
};

Hub& State()
{
    static Hub hub;
    return hub;
}

} // namespace

Event<const BluePrint&>& SignalHub::OnBlueprintComplete()
{
    return State().blueprintComplete;
}

Event<Currency, int>& SignalHub::OnCurrencyChange()
{
    return State().currencyChange;
}

Event<>& SignalHub::OnCostumeUpdateRequest()
{
    return State().costumeUpdateRequest;
}

Event<int>& SignalHub::OnTryToUseEmptyBlock()
{
    return State().tryToUseEmptyBlock;
}

Event<>& SignalHub::OnAdsFailedToShown()
{
    return State().adsFailedToShown;
}

Event<glm::vec3>& SignalHub::OnBlockUpdate()
{
    return State().blockUpdate;
}

Event<Ref<Camera>>& SignalHub::OnMainCameraChanged()
{
    return State().mainCameraChanged;
}

Event<bool>& SignalHub::OnAnyOverlay()
{
    return State().anyOverlay;
}

void SignalHub::SetOverlayState(const Component& owner, bool on)
{
    auto& owners = State().overlaying;
    const Ref<const Component> ref(&owner);
    const auto it = std::find(owners.begin(), owners.end(), ref);
    if (on && it == owners.end()) {
        owners.push_back(ref);
    } else if (!on && it != owners.end()) {
        owners.erase(it);
    }
    // Raised after the list is updated, so a listener that calls `OverlayCount` sees the new
    // state. With two owners on, turning one off still raises true; turning off the second raises
    // false.
    State().anyOverlay.Raise(!owners.empty());
}

// Listeners keep the last value they were given until the next `SetOverlayState` raises a new one.
void SignalHub::ClearOverlays()
{
    State().overlaying.clear();
}

int SignalHub::OverlayCount()
{
    return static_cast<int>(State().overlaying.size());
}

} // namespace palomir
