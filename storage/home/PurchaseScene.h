// The screen that gives gems for watching rewarded ads.
#pragma once

#include "platform/Scene.h"

#include <cstdint>

namespace palomir {

class Button;
class Popup;
class UiText;

/// Gives 5 gems a claim, at most 5 claims a calendar day; the first claim of a day needs no ad.
/// The day is the local day of the year, so a claim a year later on the same day still counts
/// for the old day. Main thread only.
class PurchaseScene : public Component {
public:
    static constexpr const char* LAST_ADS_WATCHED_DATE = "last_ads_watched_date";
    static constexpr const char* ADS_WATCHED_COUNT_TODAY = "ads_watched_count";
    static constexpr int GEMS_PER_CLAIM = 5;
    static constexpr int CLAIMS_PER_DAY = 5;

    /// Claims made today; reading on a new day of the year starts the count again at 0.
    static int WatchedAdsCountToday();
    static void SetWatchedAdsCountToday(int count);
    /// The local day of the year, 1 to 366, of a moment in Unix seconds.
    static int DayOfYear(int64_t unixSeconds, int localOffsetSeconds);

    /// Shows a rewarded ad; a reward claims 5 gems.
    void WatchAds();
    /// The day's first claim, without an ad.
    void GotFree();
    /// "Free (n)" with the claims left; the ad button only while some are left; the free
    /// button only before the day's first claim.
    void UpdateView();

    void OnEnable() override { UpdateView(); }

    Ref<Button> watchAdsButton;
    Ref<Button> getFreeButton;
    Ref<UiText> adsPackName;
    Ref<Popup> popup;

private:
    static void Claim();
};

} // namespace palomir
