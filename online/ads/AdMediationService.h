// The wrapper of the ad-mediation service: loading, reloading and reporting ads.
#pragma once

#include "platform/Ads.h"

#include <functional>
#include <string>

namespace palomir {

/// The ad units and key of the build, from the settings "ad_sdk_key", "ad_unit_banner",
/// "ad_unit_inter", "ad_unit_reward" and "ad_unit_app_open".
struct AdConfig {
    std::string sdkKey;
    std::string banner;
    std::string inter;
    std::string reward;
    std::string appOpen;
    static AdConfig FromSettings();
};

/// Prepares the banner and keeps one interstitial, one rewarded and one app-open ad loaded,
/// retrying failed loads after 2, 4, ... 64 seconds of game time, and reports closings,
/// rewards and paid impressions to the hub. It shows nothing by itself. Main thread only.
class AdMediationService {
public:
    using Action = std::function<void()>;
    /// Runs an action after some seconds of game time; the hub sets it.
    static inline std::function<void(Action, float)> DelayExecuteMethod;

    void Init(Action onAppOpenAd, Action onInter, Action onRewardSuccess, Action onRewardFail,
              std::function<void(const AdInfo&)> onRevenuePaid, const Action& onCompleteInitAd);
    bool IsInterReady() const;
    bool IsRewardReady() const;
    bool IsAppOpenAdsReady() const;
    bool IsShowingAds() const { return isShowingAds; }
    void ShowInter();
    void ShowReward();
    void ShowAppOpenAds();
    void ShowBanner();
    void HideBanner();
    void SetBannerPosition(BannerPosition position);
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();
    void InitializeAppOpen(Action onHidden, std::function<void(const AdInfo&)> onRevenuePaid);

    /// The delay before the next try after `failures` load failures in a row.
    static float RetryDelay(int failures);
    static bool IsBannerShowed() { return isBannerShowed; }
    static void ResetForTests() { isBannerShowed = false; }

    AdConfig config;

private:
    void SetUpBanner(std::function<void(const AdInfo&)> onRevenuePaid);
    void SetUpInterstitial(Action onInter, std::function<void(const AdInfo&)> onRevenuePaid);
    void SetUpRewarded(Action onSuccess, Action onFail,
                       std::function<void(const AdInfo&)> onRevenuePaid);
    static void Retry(int& attempt, Action reload);

    bool isShowingAds = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int appopenRetryAttempt = 0;
    bool isRewardReceived = false;
    static inline bool isBannerShowed = false;
};

} // namespace palomir
