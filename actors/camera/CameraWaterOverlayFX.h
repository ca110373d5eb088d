// The screen darkens and turns blue while the camera is under water.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace palomir {

class FadeGroup;
class UiRect;
class WaterSensor;

/// Watches its sensors each physics step. When the first goes under water, or the last comes
/// out, the overlay fades in or out over `duration` seconds while its top edge rises to the
/// top of the screen or sinks to the bottom.
class CameraWaterOverlayFX : public Component {
public:
    Ref<FadeGroup> waterOverlay;
    Ref<UiRect> waterOverlayRect;
    float duration = 0.5f;
    std::vector<Ref<WaterSensor>> waterSensors;

    /// The overlay on a screen canvas of its own, below the HUD, that never takes the pointer.
    static Ref<CameraWaterOverlayFX> Create(std::vector<Ref<WaterSensor>> sensors);

    bool IsShowing() const { return currentState; }

protected:
    void OnPhysicsStep() override;

private:
    bool AnySensorUnderWater() const;
    void Show(bool underWater);

    bool cacheState = false;
    bool currentState = false;
};

} // namespace palomir
