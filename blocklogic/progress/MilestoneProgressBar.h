// One course track's bar on the HUD.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

#include <cstdint>
#include <string>

namespace palomir {

class UiImage;
class UiText;

/// Shows how far along its track the player stands: a name and a share from the world's meta
/// JSON ("milestoneDef" → track id → {"name", "step"}), as a percentage when the track counts
/// 100 or 254 steps and as "step/total" otherwise. The end of a track hides the bar. Main
/// thread only.
class MilestoneProgressBar : public Component {
public:
    static constexpr const char* MILESTONE_DEF = "milestoneDef";
    static constexpr int DEFAULT_TOTAL_STEP = 100;
    static constexpr float FILL_SECONDS = 0.5f;

    int trackId = 0;
    Ref<UiImage> progressBar;
    Ref<UiText> progressText;
    Ref<UiText> trackNameTxt;
    int totalStep = DEFAULT_TOTAL_STEP;
    int progressStep = 0;

    void Init(int track);
    /// Takes the name and total from the meta JSON once they are there. A "step" that is
    /// missing, not a whole number or not above 0 leaves the total at 100.
    void SetTrackname();
    void UpdateProgress(uint8_t step);
    /// The text the bar shows for a step.
    std::string ProgressLabel(uint8_t step) const;

private:
    Tween fill;
};

} // namespace palomir
