// One row of the achievement panel.
#pragma once

#include "platform/Scene.h"

#include <memory>

namespace palomir {

class AchivementBase;
class Button;
class UiImage;
class UiText;

/// Shows an achievement at its next milestone, or at its last one, full, once all are claimed.
class AchivementItem : public Component {
public:
    static constexpr float BAR_SECONDS = 0.5f;

    void SetAchivement(std::shared_ptr<AchivementBase> achivement);
    /// The claim button: pays the milestone, then shows the next.
    void Claim();

    Ref<UiText> achivementName;
    Ref<UiText> achivementDescription;
    Ref<UiText> achivementProgress;
    Ref<UiText> achivementLevel;
    Ref<UiText> icon;
    Ref<UiImage> achivementProgressBar;
    Ref<UiText> rewardIcon;
    Ref<UiText> rewardAmount;
    Ref<Button> claimButton;

protected:
    void OnEnable() override;

private:
    std::shared_ptr<AchivementBase> achivement;
};

} // namespace palomir
