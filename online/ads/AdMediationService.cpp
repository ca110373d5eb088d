/*
 * Sets up each ad format with the mediation service and keeps the full-screen ones loaded. Init
 * reads the unit ids, then registers handlers for each format once the mediation is initialised,
 * and each full-screen setup ends with a first load. From there the handlers drive the cycle: a
 * failed load goes through Retry, a closed ad is followed by a new load, and the caller's
 * callbacks run along the way. The Show methods raise isShowingAds, and the closing handlers lower
 * it.
 */
#include "online/ads/AdMediationService.h"

#include "foundation/settings/Settings.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace palomir {

namespace {

// Caps the power of two, so the wait stops growing at 2^6 = 64 seconds.
constexpr int LONGEST_RETRY_EXPONENT = 6;
constexpr float RETRY_BASE = 2.0f;

} // namespace

AdConfig AdConfig::FromSettings()
{
    AdConfig config;
    config.sdkKey = Settings::GetString("ad_sdk_key", "house-ads");
    config.banner = Settings::GetString("ad_unit_banner", "house-banner");
    config.inter = Settings::GetString("ad_unit_inter", "house-inter");
    config.reward = Settings::GetString("ad_unit_reward", "house-reward");
    config.appOpen = Settings::GetString("ad_unit_app_open", "house-app-open");
    return config;
}

// One failure gives 2 seconds, three give 8, and six or more give 64.
float AdMediationService::RetryDelay(int failures)
{
    return std::pow(RETRY_BASE, static_cast<float>(std::min(LONGEST_RETRY_EXPONENT, failures)));
}

// The failure is counted before the delay is taken, so the first retry waits 2 seconds and not 1.
// `attempt` refers to the format's own counter, which its loaded handler sets back to 0, so one
// format's failures do not lengthen another's wait.
void AdMediationService::Retry(int& attempt, Action reload)
{
    ++attempt;
    try {
        // Without a scheduler the failure is still counted, but no reload is queued.
        if (DelayExecuteMethod) {
            DelayExecuteMethod(std::move(reload), RetryDelay(attempt));
        }
    } catch (const std::exception& e) {
        // A retry that cannot be scheduled waits for the next show to load again.
        Log::Debug("An ad's reload could not be scheduled: {}", e.what());
    }
}

void AdMediationService::Init(Action onAppOpenAd, Action onInter, Action onRewardSuccess,
                              Action onRewardFail, std::function<void(const AdInfo&)> onRevenuePaid,
                              const Action& onCompleteInitAd)
{
    // Read before anything else, because the setups below take their unit ids from `config`.
    config = AdConfig::FromSettings();
    // The callbacks are captured by value, since the parameters may be gone when the mediation
    // calls back. Inside the lambda they are const and so are copied into each setup, which the
    // four users of onRevenuePaid need. The lambda also holds `this`, so the service must outlive
    // the handlers.
    AdMediation::Initialize(
        [this, onAppOpenAd = std::move(onAppOpenAd), onInter = std::move(onInter),
         onRewardSuccess = std::move(onRewardSuccess), onRewardFail = std::move(onRewardFail),
         onRevenuePaid = std::move(onRevenuePaid)] {
            SetUpBanner(onRevenuePaid);
            SetUpInterstitial(onInter, onRevenuePaid);
            SetUpRewarded(onRewardSuccess, onRewardFail, onRevenuePaid);
            // App-open ads are set up with the rest, so that a build which fills them can show
            // them.
            InitializeAppOpen(onAppOpenAd, onRevenuePaid);
        });
    AdMediation::SetSdkKey(config.sdkKey);
    // This does not wait for an ad to load; callers still have to ask the Is...Ready methods
    // before showing one.
    if (onCompleteInitAd) {
        onCompleteInitAd();
    }
}

void AdMediationService::SetUpBanner(std::function<void(const AdInfo&)> onRevenuePaid)
{
    // The flag is static, so it would otherwise keep its value from an earlier setup and make
    // ShowBanner skip the new banner.
    isBannerShowed = false;
    AdMediation::SetBannerRevenueHandler(std::move(onRevenuePaid));
    AdMediation::CreateBanner(config.banner, BannerPosition::BottomCenter);
    AdMediation::SetBannerBackground(config.banner, 0.0f, 0.0f, 0.0f, 1.0f);
    constexpr float BANNER_WIDTH = 250.0f;
    AdMediation::SetBannerWidth(config.banner, BANNER_WIDTH);
}

void AdMediationService::SetUpInterstitial(Action onInter,
                                           std::function<void(const AdInfo&)> onRevenuePaid)
{
    FullScreenAdHandlers handlers;
    handlers.loaded = [this](const std::string&) { interstitialRetryAttempt = 0; };
    handlers.loadFailed = [this](const std::string&) {
        Retry(interstitialRetryAttempt, [this] { LoadInterstitial(); });
    };
    // A failed display and a normal close end the same way, so the caller's callback runs in both
    // cases and its flow goes on. The showing flag falls first, so the callback already sees that
    // no ad is up.
    const auto closed = [this, onInter = std::move(onInter)](const std::string&) {
        isShowingAds = false;
        if (onInter) {
            onInter();
        }
        LoadInterstitial();
    };
    handlers.displayFailed = closed;
    handlers.hidden = closed;
    handlers.revenuePaid = std::move(onRevenuePaid);
    AdMediation::SetHandlers(AdFormat::Interstitial, std::move(handlers));
    LoadInterstitial();
}

void AdMediationService::SetUpRewarded(Action onSuccess, Action onFail,
                                       std::function<void(const AdInfo&)> onRevenuePaid)
{
    FullScreenAdHandlers handlers;
    handlers.loaded = [this](const std::string&) { rewardedRetryAttempt = 0; };
    handlers.loadFailed = [this](const std::string&) {
        Retry(rewardedRetryAttempt, [this] { LoadRewardedAd(); });
    };
    // A display that failed cannot have earned anything, so onFail runs without a look at
    // isRewardReceived.
    handlers.displayFailed = [this, onFail](const std::string&) {
        isShowingAds = false;
        if (onFail) {
            onFail();
        }
        LoadRewardedAd();
    };
    // Cleared at each display, so a reward earned in the last ad does not count for this one.
    handlers.displayed = [this](const std::string&) { isRewardReceived = false; };
    // Decides between success and failure at the close: if the reward handler ran during this
    // display, onFail is left out; if the player closed early, it runs. This relies on the reward
    // being reported before the ad is hidden.
    handlers.hidden = [this, onFail = std::move(onFail)](const std::string&) {
        isShowingAds = false;
        LoadRewardedAd();
        if (!isRewardReceived && onFail) {
            onFail();
        }
    };
    handlers.rewardReceived = [this, onSuccess = std::move(onSuccess)](const std::string&) {
        if (onSuccess) {
            onSuccess();
        }
        isRewardReceived = true;
    };
    handlers.revenuePaid = std::move(onRevenuePaid);
    AdMediation::SetHandlers(AdFormat::Rewarded, std::move(handlers));
    LoadRewardedAd();
}

void AdMediationService::InitializeAppOpen(Action onHidden,
                                           std::function<void(const AdInfo&)> onRevenuePaid)
{
    FullScreenAdHandlers handlers;
    handlers.revenuePaid = std::move(onRevenuePaid);
    handlers.hidden = [this, onHidden = std::move(onHidden)](const std::string&) {
        isShowingAds = false;
        if (onHidden) {
            onHidden();
        }
        LoadAppOpen();
    };
    handlers.loaded = [this](const std::string&) { appopenRetryAttempt = 0; };
    handlers.loadFailed = [this](const std::string&) {
        Retry(appopenRetryAttempt, [this] { LoadAppOpen(); });
    };
    AdMediation::SetHandlers(AdFormat::AppOpen, std::move(handlers));
    LoadAppOpen();
}

bool AdMediationService::IsInterReady() const
{
    return AdMediation::IsLoaded(AdFormat::Interstitial, config.inter);
}

bool AdMediationService::IsRewardReady() const
{
    return AdMediation::IsLoaded(AdFormat::Rewarded, config.reward);
}

bool AdMediationService::IsAppOpenAdsReady() const
{
    // An app-open ad is not ready while another full-screen ad is up. The other two readiness
    // checks look only at the load.
    return !isShowingAds && AdMediation::IsLoaded(AdFormat::AppOpen, config.appOpen);
}

void AdMediationService::ShowInter()
{
    // Raised before Show, so that a closing handler which runs during the call can lower it again;
    // raised afterwards, it would stay up.
    isShowingAds = true;
    AdMediation::Show(AdFormat::Interstitial, config.inter);
}

void AdMediationService::ShowReward()
{
    isShowingAds = true;
    AdMediation::Show(AdFormat::Rewarded, config.reward);
}

void AdMediationService::ShowAppOpenAds()
{
    isShowingAds = true;
    AdMediation::Show(AdFormat::AppOpen, config.appOpen);
}

void AdMediationService::ShowBanner()
{
    // Repeated calls do nothing until HideBanner lowers the flag. HideBanner itself has no such
    // check and always passes the call on.
    if (isBannerShowed) {
        return;
    }
    AdMediation::ShowBanner(config.banner);
    isBannerShowed = true;
}

void AdMediationService::HideBanner()
{
    AdMediation::HideBanner(config.banner);
    isBannerShowed = false;
}

void AdMediationService::SetBannerPosition(BannerPosition position)
{
    AdMediation::MoveBanner(config.banner, position);
}

void AdMediationService::LoadInterstitial()
{
    AdMediation::Load(AdFormat::Interstitial, config.inter);
}

void AdMediationService::LoadRewardedAd()
{
    // An ad that is already loaded is kept, so a caller may ask at any time without starting a
    // second load.
    if (!IsRewardReady()) {
        AdMediation::Load(AdFormat::Rewarded, config.reward);
    }
}

void AdMediationService::LoadAppOpen()
{
    AdMediation::Load(AdFormat::AppOpen, config.appOpen);
}

} // namespace palomir
