// The HUD's milestone bars: one for each course track near the player.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace palomir {

class MilestoneProgressBar;

/// Sleeps until a milestone registers. Awake, twice a second of real time, each track with a
/// milestone within `minDist` of the player shows the progress of the nearest one; bars of
/// tracks out of reach keep their last state. Main thread only.
class ProgressModule : public Component {
public:
    static constexpr float CHECK_SECONDS = 0.5f;

    /// Builds the bars' panel under `parent` (the HUD), asleep.
    static Ref<ProgressModule> Build(Ref<SceneObject> parent);
    static Ref<ProgressModule> Instance();
    static void Wakeup();

    float minDist = 10.0f;
    /// Makes a bar under the given object.
    std::function<Ref<MilestoneProgressBar>(Ref<SceneObject>)> progressBarTemplate;
    /// Where the bars go; the module's own object when unset.
    Ref<SceneObject> barParent;
    /// Shown while any bar shows.
    Ref<SceneObject> panel;
    std::vector<Ref<MilestoneProgressBar>> progressBars;

    void CheckNearbyProgress();
    /// (highest track id among the bars, its step) when that bar shows; else (0, 0).
    glm::ivec2 GetCurrentProgress() const;
    uint16_t GetHighestTrackId() const;
    /// The nearest milestone of the tracks whose bars show; the origin when none.
    glm::vec3 FindNearestActivingMilestone(glm::vec3 pos) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace palomir
