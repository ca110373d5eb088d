// The HUD panel that follows the nearest unfinished guided build.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class BlueprintGroupVisualizer;
class UiImage;
class UiText;

/// In the player's own world, follows the nearest placed ghost within reach: its name, how far
/// it has come and the coin price of finishing it at once, with buttons to finish it for coins
/// or to abandon it. Ghosts far from the player are hidden. Main thread only.
class BlueprintProgressTracker : public Component {
public:
    /// Squared distances, the height counting a quarter.
    static constexpr float MIN_DISTANCE_TO_SHOW = 2500.0f;
    static constexpr float MIN_DISTANCE_TO_TRACK = 500.0f;
    static constexpr float REFRESH_SECONDS = 0.5f;

    /// Set by the screen's builder.
    Ref<UiText> progressTxt;
    Ref<UiText> blueprintNameTxt;
    Ref<UiText> blockleftTxt;
    Ref<UiImage> progressBar;
    Ref<SceneObject> container;

    /// How far a ghost is from a position for the tracker: its centre's distance with the
    /// height counting a quarter, less the square of its pivot.
    static float Distance(const BlueprintGroupVisualizer& ghost, glm::vec3 player);

    void UpdateTarget();
    void UpdateProgress();
    /// Pays the rest of the followed build and finishes it.
    void FinishAll();
    /// Abandons the followed build; what was built stays, nothing is refunded.
    void Cancel();
    BlueprintGroupVisualizer* Tracking() const;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Ref<BlueprintGroupVisualizer> trackingVisualizer;
};

} // namespace palomir
