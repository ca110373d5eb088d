/*
 * Matches nearby providers to a fixed set of tooltip slots by polling. Providers register through
 * static calls into the one controller's list, or into a waiting list that the controller takes
 * over when it is created. Physics steps drive the scan, which filters by distance, sorts, and
 * hands one action to each slot in turn. Slots are only shown, rebound or hidden here, not
 * created.
 */
#include "ui/tooltip/TooltipController.h"

#include "ui/tooltip/ITooltipProvider.h"
#include "ui/tooltip/TooltipItem.h"
#include "voxel/world/World.h"

#include <algorithm>

namespace palomir {

namespace {

/// A scan runs when the counter has passed this, so at every fourth physics step.
constexpr int STEPS_BETWEEN_SCANS = 2;

Ref<TooltipController>& TheInstance()
{
    static Ref<TooltipController> instance;
    return instance;
}

/// Providers that registered before the controller was made wait here.
std::vector<Ref<Component>>& Waiting()
{
    static std::vector<Ref<Component>> waiting;
    return waiting;
}

} // namespace

Ref<TooltipController> TooltipController::Instance()
{
    return TheInstance();
}

void TooltipController::OnCreate()
{
    if (TheInstance()) {
        Destroy(); // the first controller serves the whole scene
        return;
    }
    TheInstance() = Ref<TooltipController>(this);
    // A moved-from vector has unspecified contents, hence the clear that follows.
    providers = std::move(Waiting());
    Waiting().clear();
}

void TooltipController::OnDestroy()
{
    // A duplicate that destroyed itself in OnCreate must not clear the reference to the first
    // controller.
    if (TheInstance().Get() == this) {
        TheInstance().Reset();
    }
}

void TooltipController::RegisterProvider(ITooltipProvider& provider)
{
    // The interface is no Component itself, so this casts across to the object's component side; a
    // provider without one is ignored.
    auto* component = dynamic_cast<Component*>(&provider);
    if (!component) {
        return;
    }
    if (TooltipController* controller = TheInstance().Get()) {
        controller->providers.emplace_back(component);
    } else {
        Waiting().emplace_back(component);
    }
}

void TooltipController::UnregisterProvider(ITooltipProvider& provider)
{
    auto* component = dynamic_cast<Component*>(&provider);
    // Must pick the list the way RegisterProvider does; entries that waited have moved to the
    // controller by the time it exists.
    std::vector<Ref<Component>>& list = TheInstance() ? TheInstance()->providers : Waiting();
    const auto found = std::find(list.begin(), list.end(), Ref<Component>(component));
    if (found != list.end()) {
        list.erase(found);
    }
}

void TooltipController::OnStart()
{
    for (size_t slot = 0; slot < items.size(); ++slot) {
        ShowSlot(slot, false);
    }
    started = true;
}

void TooltipController::OnPhysicsStep()
{
    // Physics steps come before the start in a frame; the start's hiding must not follow a scan.
    if (!started) {
        return;
    }
    // The counter goes 0, 1, 2, 3 over three steps and the fourth finds 3 > 2, scans and starts
    // again from 0.
    if (counter > STEPS_BETWEEN_SCANS) {
        counter = 0;
        ScanNearbyProvider();
    } else {
        ++counter;
    }
}

std::optional<glm::vec3> TooltipController::PlayerPosition() const
{
    if (locatePlayer) {
        return locatePlayer();
    }
    World* world = World::Instance();
    if (!World::IsWorldReady() || !world || !world->player) {
        return std::nullopt;
    }
    return world->player->GetTransform().Position();
}

void TooltipController::ScanNearbyProvider()
{
    nearbyProvider.clear();
    const std::optional<glm::vec3> player = PlayerPosition();
    if (!player) {
        return; // the slots keep what they showed
    }
    std::erase_if(providers, [](const Ref<Component>& p) { return !p; });
    // CanProvideNow and Position must not register or unregister providers, as that would change
    // the vector during this loop.
    for (const Ref<Component>& entry : providers) {
        auto* provider = dynamic_cast<ITooltipProvider*>(entry.Get());
        if (!provider || !provider->CanProvideNow()) {
            continue;
        }
        const glm::vec3 offset = provider->Position() - *player;
        const float d = glm::dot(offset, offset);
        // Distances stay squared: with the default 4.0 the reach is 2 units, and a provider at
        // exactly 2 is left out.
        if (d < maxSqrDistance) {
            nearbyProvider.emplace_back(provider, d);
        }
    }
    // Providers at equal distance come in no guaranteed order.
    std::sort(nearbyProvider.begin(), nearbyProvider.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    const auto limit =
        static_cast<size_t>(std::min<int>(maxItemShow, static_cast<int>(items.size())));
    // With three slots and two providers of two actions each, the nearer fills slots 0 and 1, the
    // farther puts its first action in slot 2, and its second is not shown.
    size_t slot = 0;
    for (const auto& [provider, distance] : nearbyProvider) {
        const int actions = static_cast<int>(provider->Contents().size());
        for (int action = 0; action < actions && slot < limit; ++action) {
            ShowSlot(slot, true);
            if (TooltipItem* item = items[slot].Get()) {
                item->SetProvider(*provider, action);
            }
            ++slot;
        }
        if (slot >= limit) {
            break;
        }
    }
    for (; slot < limit; ++slot) {
        ShowSlot(slot, false);
    }
    // The pointers were for this scan only.
    nearbyProvider.clear();
}

void TooltipController::ShowSlot(size_t slot, bool shown)
{
    if (slot < items.size()) {
        if (TooltipItem* item = items[slot].Get()) {
            item->Owner().SetActive(shown);
        }
    }
}

} // namespace palomir
