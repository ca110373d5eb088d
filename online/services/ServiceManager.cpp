/*
 * Puts analytics, ads and attribution behind static calls that share one static state. `Init`
 * registers the hub, starts the analytics check and then the ad service, whose handlers lead back
 * into this class. Showing an ad stores the caller's callback in the state, and the matching
 * handler runs it when the ad ends. One ready time paces the ads: showing or closing an
 * interstitial sets it anew, while a rewarded ad can just push it later. Paid impressions pass
 * through `OnRevenuePaid`, where remote configuration picks when they are logged.
 */
#include "online/services/ServiceManager.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/hub/WorldEventSystem.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/AdMediationService.h"
#include "online/config/RemoteConfigLoader.h"
#include "platform/Attribution.h"
#include "platform/Log.h"
#include "platform/Time.h"

#include <fmt/format.h>

#include <deque>
#include <memory>
#include <vector>

namespace palomir {

namespace {

// Takes the place of the scene's `interDelayTime` when remote configuration reports such a
// country.
constexpr float THIRD_WORLD_INTER_DELAY = 45.0f;
constexpr float INTER_SHOW_DELAY = 0.3f;
constexpr float STAGING_REWARD_DELAY = 1.0f;
// These two are the values of the remote setting "revenue_log_method" that postpone the logging;
// with another value the revenue is logged at once.
constexpr int64_t REVENUE_NEXT_FRAME = 1;
constexpr int64_t REVENUE_MAIN_THREAD_QUEUE = 2;
constexpr const char* USD = "USD";

// Everything the static calls need, kept apart from the component so that they work before `Init`
// and after the hub is destroyed.
struct HubState {
    Ref<ServiceManager> instance;
    std::unique_ptr<AdMediationService> ads;
    bool analyticsReady = false;
    bool failedInitAnalytics = false;
    std::deque<std::function<void()>> waitingEvents;
    // A moment on the `Now` clock, not a duration. The starting 0 lets the first ad through
    // without a wait.
    float interReadyTime = 0.0f;
    std::function<void()> onInterAction;
    std::function<void(bool)> onRewardAction;
    std::function<void()> onAppOpenAction;
    /// Raised by a reset, so that a dependency check begun before it is ignored after it.
    int generation = 0;
};

HubState& State()
{
    static HubState state;
    return state;
}

// Real time goes on while the time scale is 0, so the pacing timer also runs down while an ad has
// the game frozen.
float Now()
{
    return static_cast<float>(Clock::RealTime());
}

/// The owner of application-wide waits: the root object, or the hub when there is none.
Component* LongOwner()
{
    if (const Ref<GlobalData> root = GlobalData::Instance()) {
        return root.Get();
    }
    return State().instance.Get();
}

std::string MediationSource()
{
    return Settings::GetString("ad_mediation_source", "palomir_house");
}

std::string RevenueEventToken()
{
    return Settings::GetString("ad_revenue_event_token", "hsrev1");
}

/// Logs at once while analytics is usable, queues while it is pending, drops once it failed.
void LogOrQueue(std::function<void()> log)
{
    HubState& state = State();
    if (state.analyticsReady) {
        log();
    } else if (!state.failedInitAnalytics) {
        state.waitingEvents.push_back(std::move(log));
    }
}

void OnAnalyticsReady()
{
    HubState& state = State();
    // The flag is raised before the queue is emptied, so an event logged by one of the waiting
    // calls goes out directly instead of joining the queue being drained.
    state.analyticsReady = true;
    while (!state.waitingEvents.empty()) {
        auto log = std::move(state.waitingEvents.front());
        // The entry leaves the queue before it runs, so a call that touches the queue cannot
        // disturb the one in progress.
        state.waitingEvents.pop_front();
        CallGuarded(log);
    }
    // Remote configuration starts from here alone, so it stays unstarted when analytics fails.
    RemoteConfigLoader::Init();
}

void SendViewAds(const AdInfo& info)
{
    try {
        const std::vector<AnalyticsParameter> parameters{
            {"ad_platform", MediationSource()},
            {"ad_source", info.networkName},
            {"ad_unit_name", info.adUnitId},
            {"ad_format", info.adFormat},
            {"value", info.revenue},
            {"currency", std::string(USD)},
        };
        ServiceManager::TryLog("ad_impression", parameters);
    } catch (const std::exception& e) {
        Log::Warning("The ad impression could not be logged: {}", e.what());
        ServiceManager::TryLog("ad_impression_error", "message", std::string_view(e.what()));
    }
}

} // namespace

Ref<ServiceManager> ServiceManager::Instance()
{
    return State().instance;
}

void ServiceManager::Init()
{
    // The instance is set first because the delay hook installed by `AdInit` looks the hub up
    // through the state.
    State().instance = Ref<ServiceManager>(this);
    // The two starts share one try block: if analytics throws, the ads are not started, and the
    // calls below that use the ad service check for a null one.
    try {
        AnalyticsInit();
        AdInit();
    } catch (const std::exception& e) {
        Log::Error("The app services did not start: {}", e.what());
    }
}

void ServiceManager::AnalyticsInit()
{
    const int generation = State().generation;
    Analytics::CheckDependencies([generation](AnalyticsStatus status) {
        // The check may answer on another thread; the root's queue brings it to this one.
        GlobalData::ExecuteOnMainThread([generation, status] {
            // A check begun at generation 0 and answered after a reset finds generation 1 and
            // leaves the new state alone.
            if (State().generation != generation) {
                return;
            }
            if (status == AnalyticsStatus::Available) {
                OnAnalyticsReady();
                return;
            }
            Log::Error("Analytics could not start: its dependencies are not available");
            State().failedInitAnalytics = true;
        });
    });
}

void ServiceManager::AdInit()
{
    // The hook is in place before the service is made, so its first delayed action can already use
    // it. The hub is looked up at the time of the call; without one the action is dropped.
    AdMediationService::DelayExecuteMethod = [](AdMediationService::Action action, float delay) {
        if (ServiceManager* hub = State().instance.Get()) {
            Commons::SetTimeout(*hub, std::move(action), delay);
        }
    };
    State().ads = std::make_unique<AdMediationService>();
    State().ads->Init(
        [] {
            if (State().onAppOpenAction) {
                State().onAppOpenAction();
            }
        },
        OnInterHide, OnRewardSuccess, OnRewardFail, OnRevenuePaid,
        [] {
            Log::Info("The ad mediation service is initialised");
            // The handlers change the state without a lock, so they have to arrive on the main
            // thread.
            AdMediation::SetInvokeEventsOnMainThread(true);
        });
}

void ServiceManager::OnDestroy()
{
    // A hub destroyed after another has taken its place must not clear the newer one's
    // registration.
    if (State().instance.Get() == this) {
        State().instance = {};
    }
}

void ServiceManager::TryLog(std::string_view message)
{
    // An event without parameters goes out if analytics is ready at this moment; unlike the
    // overloads below, it is not kept for later.
    if (State().analyticsReady) {
        Analytics::LogEvent(message);
    }
}

void ServiceManager::TryLog(std::string_view message,
                            std::span<const AnalyticsParameter> parameters)
{
    // Name and parameters are copied into the closure because the caller's view and span may be
    // gone by the time the queue is drained.
    LogOrQueue([name = std::string(message),
                list = std::vector<AnalyticsParameter>(parameters.begin(), parameters.end())] {
        Analytics::LogEvent(name, list);
    });
}

void ServiceManager::TryLog(std::string_view message, std::string_view key, int64_t value)
{
    LogOrQueue([name = std::string(message), key = std::string(key), value] {
        Analytics::LogEvent(name, key, value);
    });
}

void ServiceManager::TryLog(std::string_view message, std::string_view key, std::string_view value)
{
    LogOrQueue([name = std::string(message), key = std::string(key), value = std::string(value)] {
        Analytics::LogEvent(name, key, value);
    });
}

float ServiceManager::PacingInterval()
{
    // The country rule comes before the scene setting, and without a hub the default of 46 seconds
    // applies.
    if (RemoteConfigLoader::Is3rdWorldCountry()) {
        return THIRD_WORLD_INTER_DELAY;
    }
    const ServiceManager* hub = State().instance.Get();
    return hub ? hub->interDelayTime : DEFAULT_INTER_DELAY;
}

void ServiceManager::SetCounterInter()
{
    // Overwrites the ready time, even with an earlier one; `AddTimeCounter` is the call that can
    // only lengthen the wait.
    State().interReadyTime = Now() + PacingInterval();
}

void ServiceManager::AddTimeCounter(float seconds)
{
    // With the timer ready at 100 and the clock at 80, adding 30 moves it to 110, while adding 10
    // gives 90 and leaves it at 100.
    State().interReadyTime = std::max(State().interReadyTime, Now() + seconds);
}

bool ServiceManager::IsTimerInterReady()
{
    return State().interReadyTime < Now();
}

bool ServiceManager::IsTimerReady(float offset)
{
    // A positive offset asks for extra waiting: with the timer ready at 100 and an offset of 5,
    // this turns true just after 105. A negative one answers early.
    return State().interReadyTime + offset < Now();
}

float ServiceManager::InterReadyTime()
{
    return State().interReadyTime;
}

bool ServiceManager::IsInterReady()
{
    return State().ads && State().ads->IsInterReady();
}

bool ServiceManager::IsRewardReady()
{
    return State().ads && State().ads->IsRewardReady();
}

bool ServiceManager::IsStaging()
{
    const ServiceManager* hub = State().instance.Get();
    return hub && hub->isStaging;
}

bool ServiceManager::IsAnalyticsReady()
{
    return State().analyticsReady;
}

AdMediationService* ServiceManager::AdService()
{
    return State().ads.get();
}

void ServiceManager::ShowInter(std::function<void()> onInterHide)
{
    // A refusal runs the callback at once, so a caller can put its next step there whether or not
    // an ad appears.
    if (IsStaging() || !IsTimerInterReady() || !IsInterReady()) {
        if (onInterHide) {
            onInterHide();
        }
        return;
    }
    State().onInterAction = std::move(onInterHide);
    if (Component* owner = LongOwner()) {
        Commons::SetTimeoutUnscaledTime(
            *owner,
            [] {
                // The game stands still from here until `OnInterHide` sets the scale back to 1.
                // The wait before it is unscaled, so it ends even if the game is already paused.
                Clock::SetTimeScale(0.0f);
                if (State().ads) {
                    State().ads->ShowInter();
                }
            },
            INTER_SHOW_DELAY);
    }
    // Set at the request and again when the ad closes. This first setting refuses a second request
    // during the short wait and while the ad is up; the second makes the interval count from the
    // closing.
    SetCounterInter();
    TryLog("inter_shown");
}

bool ServiceManager::ShowReward(std::function<void(bool)> onReward)
{
    // Raised for every request, including those refused below for want of an ad.
    WorldEventSystem::Trigger("RewardWatch");
    if (IsStaging()) {
        // The instance can be dereferenced here because `IsStaging` is true only when there is a
        // hub.
        Commons::SetTimeoutUnscaledTime(
            *State().instance,
            [onReward = std::move(onReward)] {
                if (onReward) {
                    onReward(true);
                }
            },
            STAGING_REWARD_DELAY);
        return true;
    }
    if (!IsRewardReady()) {
        // The caller's callback is dropped on this path; the signal and the false result are what
        // tell of the failure.
        SignalHub::OnAdsFailedToShown().Raise();
        return false;
    }
    State().onRewardAction = std::move(onReward);
    State().ads->ShowReward();
    TryLog("reward_shown");
    return true;
}

void ServiceManager::ShowAppOpen(std::function<void()> onAppOpen)
{
    // Unlike `ShowInter`, a refusal here does not run the callback, so callers must not wait for
    // it.
    if (!IsTimerInterReady() || !State().ads) {
        return;
    }
    State().onAppOpenAction = std::move(onAppOpen);
    // App-open ads share the timer with interstitials, so showing one holds back the other for a
    // full interval.
    SetCounterInter();
    State().ads->ShowAppOpenAds();
}

void ServiceManager::ShowBanner()
{
    if (State().instance && !IsStaging() && State().ads) {
        State().ads->ShowBanner();
    }
}

void ServiceManager::HideBanner()
{
    if (State().ads) {
        State().ads->HideBanner();
    }
}

void ServiceManager::SetBannerPosition(BannerPosition position)
{
    if (State().ads) {
        State().ads->SetBannerPosition(position);
    }
}

void ServiceManager::OnInterHide()
{
    // The callback runs while the time scale is still 0, and the interval starts after it.
    if (State().onInterAction) {
        State().onInterAction();
    }
    SetCounterInter();
    Clock::SetTimeScale(1.0f);
}

void ServiceManager::OnRewardSuccess()
{
    OnReward(true);
}

void ServiceManager::OnRewardFail()
{
    OnReward(false);
}

void ServiceManager::OnReward(bool success)
{
    if (State().onRewardAction) {
        State().onRewardAction(success);
    }
    const ServiceManager* hub = State().instance.Get();
    const float least = hub ? hub->minDelayApterReward : DEFAULT_DELAY_AFTER_REWARD;
    // Success and failure both hold interstitials back. With the default of 30 seconds, a timer
    // with 10 left is raised to 30, and one with 40 left keeps its 40.
    AddTimeCounter(least);
}

void ServiceManager::OnRevenuePaid(const AdInfo& info)
{
    const int64_t method = RemoteConfigLoader::GetLong("revenue_log_method");
    TryLog(fmt::format("revenueLog{}", method));
    if (method == REVENUE_MAIN_THREAD_QUEUE) {
        // The impression is captured by value, since the reference is good only for the length of
        // this handler.
        GlobalData::ExecuteOnMainThread([info] { RevenueLog(info); });
    } else if (method == REVENUE_NEXT_FRAME && LongOwner()) {
        Commons::WaitNextFrame(*LongOwner(), [info] { RevenueLog(info); });
    } else {
        RevenueLog(info);
    }
}

void ServiceManager::RevenueLog(const AdInfo& info)
{
    SendViewAds(info);
    // Attribution has a try block apart from the one in `SendViewAds`, so an analytics error
    // caught there does not cost the attribution records. Within this block, a throw from the
    // first record skips the second.
    try {
        Attribution::TrackAdRevenue({MediationSource(), info.revenue, USD, info.networkName,
                                     info.adUnitId, info.placement});
        Attribution::TrackEvent({RevenueEventToken(),
                                 info.revenue,
                                 USD,
                                 {{"ad_network", info.networkName},
                                  {"ad_unit_name", info.adUnitId},
                                  {"ad_format", info.adFormat}}});
    } catch (const std::exception& e) {
        Log::Warning("The ad revenue could not be attributed: {}", e.what());
    }
}

void ServiceManager::ResetForTests()
{
    // The generation is carried over the reset and raised by one. A fresh state would start at 0
    // again, and a late answer from an old check could then pass for a current one.
    const int generation = State().generation + 1;
    State() = HubState{};
    State().generation = generation;
    AdMediation::Reset();
    AdMediationService::ResetForTests();
    AdMediationService::DelayExecuteMethod = {};
}

} // namespace palomir
