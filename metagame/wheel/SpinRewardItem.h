// One slot of the fortune wheel on screen.
#pragma once

#include "platform/Scene.h"

#include <memory>

namespace palomir {

class SpinRewardData;
class UiText;

class SpinRewardItem : public Component {
public:
    void Init(std::shared_ptr<SpinRewardData> data);

    Ref<UiText> icon;
    Ref<UiText> rewardAmount;
    std::shared_ptr<SpinRewardData> spinRewardData;
};

} // namespace palomir
