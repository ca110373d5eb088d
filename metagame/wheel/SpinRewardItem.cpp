/*
 * Fills a wheel slot's icon and amount texts from the reward data it is given and keeps that data;
 * null data leaves both texts unchanged.
 */
#include "metagame/wheel/SpinRewardItem.h"

#include "metagame/wheel/SpinRewardData.h"
#include "platform/Ui.h"

namespace palomir {

void SpinRewardItem::Init(std::shared_ptr<SpinRewardData> data)
{
    spinRewardData = std::move(data);
    if (!spinRewardData) {
        return;
    }
    if (UiText* t = icon.Get()) {
        t->SetText(spinRewardData->Icon());
    }
    if (UiText* t = rewardAmount.Get()) {
        t->SetText(std::to_string(spinRewardData->Amount()));
    }
}

} // namespace palomir
