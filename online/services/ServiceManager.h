// The one gateway to analytics, ads and attribution.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ads.h"
#include "platform/Analytics.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace palomir {

class AdMediationService;

/// Starts the analytics and ad services, holds back analytics events until analytics is
/// usable, paces interstitials, app-open ads and the full-screen native ad with one timer, and
/// turns every paid impression into an analytics event and an attribution record. It sits on
/// the root object; apart from its scene settings its state is static, and every static call
/// is safe before `Init`. Main thread only.
class ServiceManager : public Component {
public:
    static constexpr float DEFAULT_INTER_DELAY = 46.0f;
    static constexpr float DEFAULT_DELAY_AFTER_REWARD = 30.0f;
    /// Seconds between interstitials.
    float interDelayTime = DEFAULT_INTER_DELAY;
    /// The least seconds between the end of a rewarded ad and the next interstitial.
    float minDelayApterReward = DEFAULT_DELAY_AFTER_REWARD;
    /// No interstitial, banner or full-screen native ad; rewarded requests succeed by
    /// themselves after a second.
    bool isStaging = false;

    static Ref<ServiceManager> Instance();
    /// Starts analytics (then remote configuration, once analytics is usable) and the ads.
    void Init();

    static void TryLog(std::string_view message);
    static void TryLog(std::string_view message, std::span<const AnalyticsParameter> parameters);
    static void TryLog(std::string_view message, std::string_view key, int64_t value);
    static void TryLog(std::string_view message, std::string_view key, std::string_view value);

    /// An interstitial when the timer and the ad allow; otherwise `onInterHide` at once.
    static void ShowInter(std::function<void()> onInterHide);
    /// True when a rewarded ad is shown (or in staging); `onReward(success)` follows later.
    static bool ShowReward(std::function<void(bool)> onReward);
    static void ShowAppOpen(std::function<void()> onAppOpen);
    static void ShowBanner();
    static void HideBanner();
    static void SetBannerPosition(BannerPosition position);

    /// The pacing timer, in unscaled seconds.
    static void SetCounterInter();
    static void AddTimeCounter(float seconds);
    static bool IsTimerInterReady();
    static bool IsTimerReady(float offset);
    static float InterReadyTime();
    static bool IsInterReady();
    static bool IsRewardReady();
    static bool IsStaging();
    static bool IsAnalyticsReady();
    static AdMediationService* AdService();

    /// The ad service's handlers.
    static void OnInterHide();
    static void OnRewardSuccess();
    static void OnRewardFail();
    static void OnRevenuePaid(const AdInfo& info);

    /// Sends the paid-impression event and the attribution records of a mediation ad.
    static void RevenueLog(const AdInfo& info);
    /// Forgets every static state: timer, queue, services. For tests.
    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    void AnalyticsInit();
    void AdInit();
    static void OnReward(bool success);
    static float PacingInterval();
};

} // namespace palomir
