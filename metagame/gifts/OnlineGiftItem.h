// One gift of the online chain on screen.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class UiText;
struct OnlineGiftData;

class OnlineGiftItem : public Component {
public:
    void SetData(const OnlineGiftData& entry, bool isClaimed, bool canClaim);

    Ref<UiText> txtTime;
    Ref<UiText> icon;
    Ref<UiText> txtGift;
    Ref<SceneObject> claimedOverlay;
    Ref<SceneObject> claimableFX;
};

} // namespace palomir
