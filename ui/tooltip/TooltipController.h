// Tooltip buttons on the HUD for the objects near the player.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace palomir {

class ITooltipProvider;
class TooltipItem;

/// Shows, for the registered providers within reach of the player, one tooltip button per
/// offered action, nearest provider first, in at most `maxItemShow` slots. It looks again at
/// every fourth physics step and right after a tap. Main thread only.
class TooltipController : public Component {
public:
    /// The HUD's tooltip slots on a canvas of their own, at the right edge.
    static Ref<TooltipController> Build();
    static Ref<TooltipController> Instance();
    /// Providers are components; they register while they exist and unregister when disabled.
    /// Registering twice lists it twice.
    static void RegisterProvider(ITooltipProvider& provider);
    /// Removes its first listing.
    static void UnregisterProvider(ITooltipProvider& provider);

    void ScanNearbyProvider();

    float maxSqrDistance = 4.0f;
    int maxItemShow = 3;
    std::vector<Ref<TooltipItem>> items;
    /// Where the player stands, or nothing while the world is not ready; the open world's
    /// player when not set.
    std::function<std::optional<glm::vec3>()> locatePlayer;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnPhysicsStep() override;

private:
    std::optional<glm::vec3> PlayerPosition() const;
    void ShowSlot(size_t slot, bool shown);

    std::vector<Ref<Component>> providers;
    std::vector<std::pair<ITooltipProvider*, float>> nearbyProvider;
    /// Physics steps since the last scan.
    int counter = 0;
    bool started = false;
};

} // namespace palomir
