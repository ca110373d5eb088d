/*
 * Times the chain from one shared start, `fullClaimedTime`, and pays its gifts in order. CanClaim
 * compares the time since that start with the next gift's minute, and Claim, ClaimX2 and Hide all
 * pay through ClaimWith, which moves `claimedIndex` on and redraws. From OnEnable on, LoadData
 * also runs every second to refresh tiles, buttons and countdown. The ad's callback arrives later,
 * so `waitingForAd` bridges the gap.
 */
#include "metagame/gifts/OnlineGiftController.h"

#include "foundation/commons/Commons.h"
#include "foundation/math/CommonMath.h"
#include "metagame/gifts/OnlineGiftItem.h"
#include "online/player/CurrencyData.h"
#include "online/player/SharedInventory.h"
#include "online/services/ServiceManager.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Popup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace palomir {
namespace {

constexpr float SECONDS_PER_MINUTE = 60.0f;
constexpr int MINUTES_PER_HOUR = 60;

Ref<OnlineGiftController>& Current()
{
    static Ref<OnlineGiftController> instance;
    return instance;
}

} // namespace

OnlineGiftController::OnlineGiftController() : fullClaimedTime(Now())
{
    // The panel is made at start-up and lives for the run: the first chain starts with it.
    Current() = Ref<OnlineGiftController>(*this);
}

Ref<OnlineGiftController> OnlineGiftController::Instance()
{
    return Current();
}

int OnlineGiftController::ClaimedIndex()
{
    const OnlineGiftController* c = Current().Get();
    return c ? c->claimedIndex : -1;
}

void OnlineGiftController::OnDestroy()
{
    // A panel destroyed after another has registered must not clear the newer one's entry.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

double OnlineGiftController::Now()
{
    return Clock::RealTime();
}

const OnlineGiftData* OnlineGiftController::NextGift() const
{
    const int next = claimedIndex + 1;
    if (next >= static_cast<int>(onlineGiftDataList.size())) {
        return nullptr;
    }
    return &onlineGiftDataList[static_cast<size_t>(next)];
}

bool OnlineGiftController::CanClaim() const
{
    const OnlineGiftData* next = NextGift();
    // Strictly later than the due minute: with a start at 100 s and a gift at 5 minutes, 400 s is
    // still too early. The gifts of a chain count from the same start, so after 12 idle minutes
    // gifts at 5 and 10 can be claimed one after the other.
    return next && (Now() - fullClaimedTime) / SECONDS_PER_MINUTE > next->OnlineMinutes();
}

float OnlineGiftController::GetSecondToNextClaim() const
{
    const OnlineGiftData* next = NextGift();
    if (!next) {
        return 0.0f;
    }
    return static_cast<float>(fullClaimedTime + SECONDS_PER_MINUTE * next->OnlineMinutes() - Now());
}

std::string OnlineGiftController::CountdownText(float seconds)
{
    if (seconds <= 0.0f) {
        return "";
    }
    // Truncates to whole seconds and drops hours: 754.9 gives "12:34".
    const int whole = static_cast<int>(seconds);
    return fmt::format("Next gift available in: {:02}:{:02}",
                       (whole / MINUTES_PER_HOUR) % MINUTES_PER_HOUR, whole % MINUTES_PER_HOUR);
}

void OnlineGiftController::OnEnable()
{
    // Places must be set before LoadData, since OnlineMinutes can subtract time by `index`.
    for (size_t i = 0; i < onlineGiftDataList.size(); ++i) {
        onlineGiftDataList[i].index = static_cast<int>(i);
    }
    LoadData();
    // Enabling again must not leave a second refresh timer running.
    StopRoutine(refresh);
    const Ref<OnlineGiftController> self(*this);
    refresh = Commons::SetInterval(
        *this,
        [self] {
            if (OnlineGiftController* c = self.Get()) {
                c->LoadData();
            }
        },
        REFRESH_SECONDS);
}

void OnlineGiftController::LoadData()
{
    const bool can = CanClaim();
    for (size_t i = 0; i < onlineGiftItems.size() && i < onlineGiftDataList.size(); ++i) {
        if (OnlineGiftItem* item = onlineGiftItems[i].Get()) {
            const int index = static_cast<int>(i);
            // With `claimedIndex` 1, tiles 0 and 1 show as claimed and only tile 2 can light up.
            item->SetData(onlineGiftDataList[i], claimedIndex >= index,
                          index == claimedIndex + 1 && can);
        }
    }
    if (Button* b = claimButton.Get()) {
        b->SetInteractable(can);
    }
    if (Button* b = claimX2Button.Get()) {
        b->SetInteractable(can && !waitingForAd);
    }
    SetCountdownTimer();
}

void OnlineGiftController::SetCountdownTimer()
{
    UiText* text = countdownTimer.Get();
    if (!text) {
        return;
    }
    const bool ahead = claimedIndex < static_cast<int>(onlineGiftDataList.size()) - 1;
    text->SetText(ahead ? CountdownText(std::max(GetSecondToNextClaim(), 0.0f)) : "");
}

void OnlineGiftController::Claim()
{
    if (CanClaim()) {
        ClaimWith(1);
    }
}

void OnlineGiftController::ClaimX2()
{
    if (!CanClaim() || waitingForAd) {
        return;
    }
    // Only one ad at a time: a second press while it plays would pay the gift twice.
    waitingForAd = true;
    LoadData();
    const Ref<OnlineGiftController> self(*this);
    const bool shown = ServiceManager::ShowReward([self](bool watched) {
        OnlineGiftController* c = self.Get();
        if (!c) {
            return;
        }
        c->waitingForAd = false;
        // Asked again because the chain may have moved on through a plain claim while the ad ran.
        if (watched && c->CanClaim()) {
            c->ClaimWith(2);
        } else {
            c->LoadData();
        }
    });
    // No ad came up, so the flag is taken back here; otherwise the doubled claim would stay
    // blocked.
    if (!shown) {
        waitingForAd = false;
        LoadData();
    }
}

// Checks only that a next gift exists, so callers must ask CanClaim first. An item gift pays its
// item alone; coins and gems are left out.
void OnlineGiftController::ClaimWith(int multiplier)
{
    const OnlineGiftData* next = NextGift();
    if (!next) {
        return;
    }
    const OnlineGiftData& entry = *next;
    std::vector<ReceiveOverlayController::Reward> rewards;
    if (entry.itemId != 0) {
        const int amount = CommonMath::RoundToEven(static_cast<float>(entry.amount * multiplier));
        SharedInventory::UpdateSharedItemCount(entry.itemId, amount);
        rewards.emplace_back("\xF0\x9F\xA7\xB1", "x" + std::to_string(amount));
    } else {
        const int coins = entry.coinGift * multiplier;
        const int gems = entry.gemGift * multiplier;
        CurrencyData::UpdateCurrency(Currency::Coin, coins, true);
        CurrencyData::UpdateCurrency(Currency::Gem, gems, true);
        rewards.emplace_back(CurrencyItem::Of(Currency::Coin).currencyIcon,
                             "x" + std::to_string(coins));
        if (entry.gemGift > 0) {
            rewards.emplace_back(CurrencyItem::Of(Currency::Gem).currencyIcon,
                                 "x" + std::to_string(gems));
        }
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    ++claimedIndex;
    // With four gifts, claiming the one at index 3 completes the chain: the index goes back to -1
    // and the clock restarts, so the first gift has to be waited for again.
    if (claimedIndex >= static_cast<int>(onlineGiftDataList.size()) - 1) {
        claimedIndex = -1;
        fullClaimedTime = Now();
    }
    LoadData();
    ServiceManager::ShowInter({});
}

void OnlineGiftController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void OnlineGiftController::Hide()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
    // While an ad is pending its callback settles the gift, so closing must not pay it too.
    // ClaimWith ends with ShowInter, which is why only the other branch calls it here.
    if (CanClaim() && !waitingForAd) {
        ClaimWith(1);
    } else {
        ServiceManager::ShowInter({});
    }
}

} // namespace palomir
