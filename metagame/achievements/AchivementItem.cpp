/*
 * Fills one panel row from its achievement and handles its claim button. Enabling the row and
 * pressing the button both end in SetAchivement, which reads the state afresh and rewrites the
 * widgets that are set. The achievement itself pays a claim; the row just shows the reward overlay
 * when that succeeds.
 */
#include "metagame/achievements/AchivementItem.h"

#include "foundation/commons/Commons.h"
#include "metagame/achievements/AchivementBase.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"

#include <algorithm>

namespace palomir {

void AchivementItem::OnEnable()
{
    // A row enabled before it was given an achievement stays as it is.
    if (achivement) {
        SetAchivement(achivement);
    }
}

void AchivementItem::SetAchivement(std::shared_ptr<AchivementBase> shown)
{
    achivement = std::move(shown);
    const AchivementBase& a = *achivement;
    if (UiText* t = achivementName.Get()) {
        t->SetText(a.achivementName);
    }
    if (UiText* t = achivementDescription.Get()) {
        t->SetText(a.description);
    }
    if (UiText* t = icon.Get()) {
        t->SetText(a.icon);
    }
    if (a.milestones.empty()) {
        return;
    }
    const int milestone = a.ShownMilestone();
    // At least 1, because the fill below divides by it.
    const int target = std::max(a.milestones[static_cast<size_t>(milestone)], 1);
    // Past the last milestone the row keeps showing it, full, with nothing left to claim.
    const int progress = a.IsComplete() ? target : a.CurrentProgress();
    if (UiImage* bar = achivementProgressBar.Get()) {
        // A progress of 30 with a target of 20 fills the bar to 1, while the text reads 30/20.
        const float fill =
            std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f);
        Commons::SetFillKeepSlice(*bar, fill, true, BAR_SECONDS, true);
    }
    if (UiText* t = achivementProgress.Get()) {
        t->SetText(std::to_string(progress) + "/" + std::to_string(target));
    }
    if (Button* b = claimButton.Get()) {
        b->SetInteractable(a.CanClaim());
    }
    if (UiText* t = achivementLevel.Get()) {
        t->SetText("Lv " + std::to_string(milestone + 1));
    }
    const auto& [currency, amount] = a.milestoneRewards[static_cast<size_t>(milestone)];
    if (UiText* t = rewardIcon.Get()) {
        t->SetText(CurrencyItem::Of(currency).currencyIcon);
    }
    if (UiText* t = rewardAmount.Get()) {
        t->SetText(std::to_string(amount));
    }
}

void AchivementItem::Claim()
{
    if (!achivement) {
        return;
    }
    // Copied before the claim, which moves ShownMilestone on to the next reward.
    const auto [currency, amount] =
        achivement->milestoneRewards[static_cast<size_t>(achivement->ShownMilestone())];
    if (achivement->Claim()) {
        if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
            overlay->Show(
                {{CurrencyItem::Of(currency).currencyIcon, "x" + std::to_string(amount)}});
        }
    }
    // Redrawn even after a refused claim, so a stale row catches up.
    SetAchivement(achivement);
}

} // namespace palomir
