// The two corner markers and the see-through box of a selection, drawn in the world.
#pragma once

#include <array>

#include "platform/Scene.h"

namespace palomir {

struct RegionSelection;

/// Shows a selection where it lies in the world: a marker cube in each corner cell, the
/// current one pulsing, and a tinted box around the cells. Main thread only.
class SelectionBoxVisual : public Component {
public:
    static constexpr float MARKER_SIZE = 1.1f;
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float PULSE_SECONDS = 0.5f;

    /// Under `parent`, hidden until `Show`.
    static Ref<SelectionBoxVisual> Build(Ref<SceneObject> parent);

    void Show(bool on);
    /// Puts markers and box where the selection is, and pulses its current corner.
    void Place(const RegionSelection& selection);
    void ShowMarkers(bool on);

    std::array<Ref<SceneObject>, 2> markers;
    Ref<SceneObject> box;

protected:
    void OnFrame() override;

private:
    void Pulse(int point);

    int pulsing = -1;
    float pulseTime = 0.0f;
};

} // namespace palomir
