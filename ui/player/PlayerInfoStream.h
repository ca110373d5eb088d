// The player panel: level, experience, name.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/Sprite.h"

#include <array>
#include <string>

namespace palomir {

class UiImage;
class UiText;

/// Shows the player's level, the experience thresholds around it, the progress between them as
/// text and as a bar, the player's name, gender and portrait. Every element is optional. Refreshes
/// when the name, the gender or the experience changes, and each time it is shown once the player's
/// identity is in place.
class PlayerInfoStream : public Component {
public:
    static constexpr float BAR_SECONDS = 0.5f;
    /// A name is 3 to 25 UTF-16 units long.
    static constexpr int MAX_NAME = 25;
    static constexpr int MIN_NAME = 3;

    Ref<UiText> currentLevel;
    Ref<UiText> currentExp;
    Ref<UiText> nextLevelExp;
    Ref<UiText> playerName;
    Ref<UiText> expProgress;
    /// A horizontally filled image.
    Ref<UiImage> expBar;
    /// The player's portrait in the equipped costume.
    Ref<UiImage> avatar;
    /// Shows `genderSprites` at the player's gender value (0 boy, 1 girl).
    Ref<UiImage> playerGenderIcon;
    std::array<Sprite, 2> genderSprites;

    /// Refreshes every element that is set.
    void UpdateInfo();
    /// Draws the portrait again from the equipped costume.
    void RefreshIcon();
    /// The refusal a name earns, or empty for a good one.
    static std::string NameError(const std::string& name);
    /// Opens the change-name dialog; under maintenance a toast says it is off.
    static void RequestChangeName();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Subscription nameUpdate;
    Subscription genderUpdate;
    Subscription currencyChange;
    Subscription costumeChange;
};

} // namespace palomir
