// One reward in the reward overlay: its picture and what it says.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class UiText;

/// A listed reward: a picture (an emoji or icon) and a text such as an amount.
class ReceiveRewardItem : public Component {
public:
    void SetReward(const std::string& icon, const std::string& text);

    Ref<UiText> rewardImage;
    Ref<UiText> rewardText;
};

} // namespace palomir
