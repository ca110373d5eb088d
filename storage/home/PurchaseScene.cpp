/*
 * Keeps the day's claim count in two stored preferences and pays gems for each claim. Both ways to
 * claim check the count through WatchedAdsCountToday and end in Claim, which raises the count and
 * pays. UpdateView then redraws the label and buttons from the stored count, so the screen holds
 * no count of its own.
 */
#include "storage/home/PurchaseScene.h"

#include "foundation/hub/Currency.h"
#include "online/player/CurrencyData.h"
#include "online/services/ServiceManager.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <fmt/format.h>

#include <chrono>

namespace palomir {

int PurchaseScene::DayOfYear(int64_t unixSeconds, int localOffsetSeconds)
{
    using namespace std::chrono;
    // The offset is added before rounding down to a day, so the date changes at local midnight.
    // With floor, a moment before 1970 still falls on its own day: 0 seconds at offset -3600 is 31
    // December 1969, day 365.
    const sys_days day = floor<days>(sys_seconds(seconds(unixSeconds + localOffsetSeconds)));
    const year_month_day date(day);
    return static_cast<int>((day - sys_days(date.year() / January / 1)).count()) + 1;
}

int PurchaseScene::WatchedAdsCountToday()
{
    const int today = DayOfYear(Clock::UnixSeconds(), Clock::LocalOffsetSeconds());
    if (Prefs::GetInt(LAST_ADS_WATCHED_DATE) != today) {
        Prefs::SetInt(LAST_ADS_WATCHED_DATE, today);
        Prefs::SetInt(ADS_WATCHED_COUNT_TODAY, 0);
    }
    return Prefs::GetInt(ADS_WATCHED_COUNT_TODAY);
}

void PurchaseScene::SetWatchedAdsCountToday(int count)
{
    Prefs::SetInt(ADS_WATCHED_COUNT_TODAY, count);
}

void PurchaseScene::Claim()
{
    // The count is read again here, so an ad begun before midnight and paid after it counts as the
    // new day's first claim.
    SetWatchedAdsCountToday(WatchedAdsCountToday() + 1);
    CurrencyData::UpdateCurrency(Currency::Gem, GEMS_PER_CLAIM, true);
}

void PurchaseScene::WatchAds()
{
    if (WatchedAdsCountToday() >= CLAIMS_PER_DAY) {
        return;
    }
    const Ref<PurchaseScene> self(this);
    // The gems are the player's once the ad has paid out, even if the screen closed meanwhile.
    ServiceManager::ShowReward([self](bool rewarded) {
        if (!rewarded) {
            return;
        }
        Claim();
        if (self) {
            self->UpdateView();
        }
    });
}

void PurchaseScene::GotFree()
{
    if (WatchedAdsCountToday() != 0) {
        return;
    }
    Claim();
    UpdateView();
}

void PurchaseScene::UpdateView()
{
    const int watched = WatchedAdsCountToday();
    const int remaining = CLAIMS_PER_DAY - watched;
    if (UiText* label = adsPackName.Get()) {
        label->SetText(fmt::format("Free ({})", remaining));
    }
    if (Button* button = watchAdsButton.Get()) {
        button->SetInteractable(remaining > 0);
    }
    if (Button* button = getFreeButton.Get()) {
        button->Owner().SetActive(watched == 0);
    }
}

} // namespace palomir
