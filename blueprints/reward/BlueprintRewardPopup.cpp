/*
 * Answers each finished blueprint with a popup and pays its rewards. OnCreate subscribes to the
 * completion signal; the handler then works out the scaled reward list and whether it may be
 * claimed, fills the texts and shows the popup. Claim() and ClaimX2() put an advert in front of
 * Claim(int), which does the paying. The claimed flag ties these together: a completion clears it
 * and the first payment sets it, so later presses pay nothing.
 */
#include "blueprints/reward/BlueprintRewardPopup.h"

#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/model/BluePrint.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/math/CommonMath.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

int FirstAmount(const std::vector<std::pair<Currency, int>>& rewards, Currency currency)
{
    // A currency the list doesn't hold counts as 0, so its chip reads "+0".
    for (const auto& [c, amount] : rewards) {
        if (c == currency) {
            return amount;
        }
    }
    return 0;
}

void ShowGain(const Ref<UiText>& text, int amount)
{
    ThemeParts::SetText(text, "+" + std::to_string(amount));
}

} // namespace

int BlueprintRewardPopup::Scaled(int amount)
{
    // A listed 5 becomes 5.5 and pays 6, while 15 becomes 16.5 and pays 16, since halves go to the
    // even neighbour.
    return CommonMath::RoundToEven(static_cast<float>(amount) * REWARD_FACTOR);
}

void BlueprintRewardPopup::OnCreate()
{
    SignalHub::OnBlueprintComplete().Subscribe(
        *this, [this](const BluePrint& blueprint) { OnBlueprintComplete(blueprint); });
}

void BlueprintRewardPopup::OnBlueprintComplete(const BluePrint& blueprint)
{
    std::string shownName = blueprint.blueprintName;
    ServiceManager::TryLog("blueprint_complete");
    currentRewardList.clear();
    rewardable = false;
    const BuiltinBlueprintDefine* catalogue = BuiltinBlueprintDefine::Current();
    const BuiltinBlueprintInfo* info = catalogue ? catalogue->GetBuiltinInfo(blueprint) : nullptr;
    fromCatalogue = info != nullptr;
    if (info) {
        // This is a copy, so scaling the amounts below leaves the catalogue's own list as it was.
        currentRewardList = info->rewardList;
        const int built = blueprint.BuiltCount();
        blueprint.SetBuiltCount(built + 1);
        shownName = info->displayName;
        // Compares the count from before this completion: with a maxBuild of 1, the first finish
        // sees 0 and pays, the second sees 1 and doesn't.
        rewardable = built < info->maxBuild;
    }
    for (auto& [currency, amount] : currentRewardList) {
        amount = Scaled(amount);
    }
    // A new completion may be claimed, even while the last one's popup fades.
    claimed = false;
    if (UiText* name = blueprintName.Get()) {
        name->SetText(shownName);
    }
    ShowRewards();
    if (info) {
        const AnalyticsParameter parameters[] = {{"name", info->displayName},
                                                 {"action", std::string("done")}};
        ServiceManager::TryLog("blueprint", parameters);
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void BlueprintRewardPopup::ShowRewards()
{
    if (SceneObject* panel = receivablePanel.Get()) {
        panel->SetActive(rewardable);
    }
    if (SceneObject* panel = unreceivablePanel.Get()) {
        panel->SetActive(!rewardable);
    }
    if (SceneObject* offer = doubleOffer.Get()) {
        offer->SetActive(rewardable);
    }
    if (UiText* note = unreceivableNote.Get()) {
        note->SetText(fromCatalogue ? LIMIT_REACHED_NOTE : OWN_BLUEPRINT_NOTE);
        note->Owner().SetActive(!rewardable);
    }
    const int coin = FirstAmount(currentRewardList, Currency::Coin);
    const int exp = FirstAmount(currentRewardList, Currency::Exp);
    const int gem = FirstAmount(currentRewardList, Currency::Gem);
    ShowGain(coinReward, coin);
    ShowGain(expReward, exp);
    ShowGain(gemReward, gem);
    // Doubles the amount already scaled and rounded, as Claim(2) does, so that shown and paid
    // agree: a listed 5 shows 6 here and 12 doubled.
    ShowGain(coinX2Reward, 2 * coin);
    ShowGain(expX2Reward, 2 * exp);
    ShowGain(gemX2Reward, 2 * gem);
}

void BlueprintRewardPopup::Claim()
{
    // Checked before the interstitial too, so that pressing again while the popup closes doesn't
    // bring up another advert.
    if (claimed) {
        return;
    }
    ServiceManager::ShowInter({});
    Claim(1);
}

void BlueprintRewardPopup::ClaimX2()
{
    if (claimed) {
        return;
    }
    // The answer may come after the popup is gone, so the callback holds a Ref and looks it up
    // again. An advert that wasn't watched leaves claimed unset, and both buttons still work.
    const Ref<BlueprintRewardPopup> self(*this);
    ServiceManager::ShowReward([self](bool watched) {
        if (BlueprintRewardPopup* p = self.Get(); p && watched) {
            p->Claim(2);
        }
    });
}

void BlueprintRewardPopup::Claim(int multiplier)
{
    if (claimed || !rewardable) {
        return;
    }
    // Set before any currency is paid, so a call arriving during the payment finds this completion
    // already settled.
    claimed = true;
    std::vector<ReceiveOverlayController::Reward> shown;
    for (const auto& [currency, amount] : currentRewardList) {
        CurrencyData::UpdateCurrency(currency, multiplier * amount, true);
        shown.emplace_back(CurrencyItem::Of(currency).currencyIcon,
                           "x" + std::to_string(multiplier * amount));
    }
    Close();
    if (ReceiveOverlayController* overlay = ReceiveOverlayController::Instance().Get();
        overlay && !shown.empty()) {
        overlay->Show(shown);
    }
}

void BlueprintRewardPopup::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

} // namespace palomir
