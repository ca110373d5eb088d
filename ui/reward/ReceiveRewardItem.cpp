/*
 * Fills a reward card's two texts, the picture being text as well, and skips one that is gone.
 */
#include "ui/reward/ReceiveRewardItem.h"

#include "platform/Ui.h"

namespace palomir {

void ReceiveRewardItem::SetReward(const std::string& icon, const std::string& text)
{
    if (UiText* image = rewardImage.Get()) {
        image->SetText(icon);
    }
    if (UiText* label = rewardText.Get()) {
        label->SetText(text);
    }
}

} // namespace palomir
