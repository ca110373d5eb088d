// One day of the seven-day gift on screen.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiText;

class DailyGiftItem : public Component {
public:
    void SetData(int day, int coins, int gems, bool claimed, bool unlocking);

    Ref<UiText> dayTxt;
    Ref<UiText> giftTxt;
    Ref<SceneObject> claimedOverlay;
    Ref<SceneObject> aura;
};

} // namespace palomir
