/*
 * Keeps two stacks of banner wishes, shared by all screens, and makes the visible banner follow
 * the one that counts. Enabling a screen pushes its wish a frame later and disabling removes it;
 * both end in LoadLastState, which picks the wish and shows, moves or hides a banner. The normal
 * banner goes through SetBannerState to the ad network or the mediation service, while the
 * full-width one is a separate network view. Paid impressions of the network views take their own
 * path to the analytics and attribution logs.
 */
#include "online/ads/BannerState.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Attribution.h"
#include "platform/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace palomir {

namespace {

constexpr double MICROS = 1'000'000.0;
constexpr int64_t REVENUE_NEXT_FRAME = 1;
constexpr int64_t REVENUE_MAIN_THREAD_QUEUE = 2;
constexpr AdNetwork::ViewId NO_VIEW = 0;

// One screen's request. `key` is the object that made it, by which RemoveState finds it again.
struct Wish {
    Ref<SceneObject> key;
    bool state = false;
    BannerPosition position = BannerPosition::BottomCenter;
    bool isFullWidth = false;
};

// The state behind the static methods. `currentState` speaks only of the normal banner, so it is
// false while the full-width one shows.
struct BannerStacks {
    std::vector<Wish> normal;
    std::vector<Wish> highPriority;
    AdNetwork::ViewId bannerView = NO_VIEW;
    AdNetwork::ViewId bannerViewFullWidth = NO_VIEW;
    bool currentState = false;
};

BannerStacks& State()
{
    static BannerStacks stacks;
    return stacks;
}

std::string AdUnitId()
{
    return Settings::GetString("ad_network_banner_unit", "house-network-banner");
}

std::string NetworkSource()
{
    return Settings::GetString("ad_network_source", "palomir_house_network");
}

std::string NetworkName()
{
    return Settings::GetString("ad_network_name", "house");
}

bool UsesNetwork()
{
    return RemoteConfigLoader::GetLong("BannerProvider") != 0;
}

void RevenueLog(const AdValue& paid, const std::string& adUnit, const std::string& adFormat)
{
    // The amount comes in millionths: 2500 becomes 0.0025.
    const double value = static_cast<double>(paid.valueMicros) / MICROS;
    try {
        const std::vector<AnalyticsParameter> parameters{
            {"ad_platform", NetworkSource()},
            {"ad_source", NetworkName()},
            {"ad_unit_name", adUnit},
            {"ad_format", adFormat},
            {"value", value},
            {"currency", paid.currencyCode},
        };
        ServiceManager::TryLog("ad_impression", parameters);
        Attribution::TrackAdRevenue(
            {NetworkSource(), value, "USD", NetworkName(), AdUnitId(), NetworkName()});
        Attribution::TrackEvent({Settings::GetString("ad_revenue_event_token", "hsrev1"),
                                 value,
                                 "USD",
                                 {{"ad_network", NetworkName()},
                                  {"ad_unit", AdUnitId()},
                                  {"ad_placement", NetworkName()}}});
    } catch (const std::exception& e) {
        Log::Warning("The ad impression could not be logged: {}", e.what());
        ServiceManager::TryLog("ad_impression_error", "message", std::string_view(e.what()));
    }
}

// Takes out the oldest wish of `key`. `removed` carries over from one call to the next, so
// RemoveState drops at most one wish over both stacks, looking in the normal one first.
void RemoveFirst(std::vector<Wish>& stack, const SceneObject& key, bool& removed)
{
    if (removed) {
        return;
    }
    const auto found = std::find_if(stack.begin(), stack.end(),
                                    [&](const Wish& w) { return w.key.Get() == &key; });
    if (found != stack.end()) {
        stack.erase(found);
        removed = true;
    }
}

} // namespace

void BannerState::OnStart()
{
    BannerStacks& state = State();
    // The view is kept in the shared state, so a later screen finds it and does not create
    // another. It is loaded here and shown only when a full-width wish wins.
    if (!AdNetwork::Exists(state.bannerViewFullWidth)) {
        state.bannerViewFullWidth = AdNetwork::CreateBanner(
            AdUnitId(), NetworkBannerSize::FullWidth, BannerPosition::BottomCenter);
        AdNetwork::SetPaidHandler(state.bannerViewFullWidth,
                                  [](const AdValue& paid) { Analytics_SendEvent_ViewAds(paid); });
        AdNetwork::Load(state.bannerViewFullWidth);
    }
}

void BannerState::OnEnable()
{
    if (ServiceManager::IsStaging()) {
        return;
    }
    // The fields are read when the callback runs, so values set just after enabling still count.
    Commons::WaitNextFrame(
        *this, [this] { AddState(Owner(), bannerState, AdPosition, isFullWidth, isHighPriority); });
}

void BannerState::OnDisable()
{
    RemoveState(Owner());
}

void BannerState::AddState(SceneObject& key, bool state, BannerPosition position, bool isFullWidth,
                           bool isHighPriority)
{
    Wish wish{Ref<SceneObject>(key), state, position, isFullWidth};
    (isHighPriority ? State().highPriority : State().normal).push_back(wish);
    LoadLastState();
}

void BannerState::RemoveState(SceneObject& key)
{
    bool removed = false;
    RemoveFirst(State().normal, key, removed);
    RemoveFirst(State().highPriority, key, removed);
    // Runs even when nothing was removed, which only applies the current wish again.
    LoadLastState();
}

void BannerState::LoadLastState()
{
    const BannerStacks& state = State();
    if (state.normal.empty() && state.highPriority.empty()) {
        HideBanner();
        return;
    }
    // The newest high-priority wish wins, otherwise the newest normal one. With normal wishes A
    // (show) and B (hide), B hides the banner; a high-priority C (show) brings it back until C is
    // removed, and once B goes too, A decides.
    const Wish wish = state.highPriority.empty() ? state.normal.back() : state.highPriority.back();
    if (!wish.state) {
        HideBanner();
        return;
    }
    // Must come before the move below, since it may be what creates the network view. A full-width
    // banner stays at the bottom, so its wish's position is not used.
    LoadBanner(wish.isFullWidth);
    if (wish.isFullWidth) {
        return;
    }
    if (UsesNetwork()) {
        AdNetwork::Move(State().bannerView, wish.position);
    } else if (wish.position == BannerPosition::BottomCenter ||
               wish.position == BannerPosition::TopCenter) {
        // Only the two centred edge positions reach the mediation banner; for others it stays
        // where it was.
        ServiceManager::SetBannerPosition(wish.position);
    }
}

void BannerState::LoadBanner(bool isFullWidth)
{
    BannerStacks& state = State();
    // Each branch hides the other kind first, so the normal and the full-width banner are not up
    // together.
    if (isFullWidth) {
        SetBannerState(false);
        AdNetwork::Show(state.bannerViewFullWidth);
        return;
    }
    AdNetwork::Hide(state.bannerViewFullWidth);
    // The mediation service creates its own banner, and an existing network view only needs
    // showing. Only the first normal wish under the network goes on to create one.
    if (!UsesNetwork() || AdNetwork::Exists(state.bannerView)) {
        SetBannerState(true);
        return;
    }
    state.bannerView = AdNetwork::CreateBanner(AdUnitId(), NetworkBannerSize::Standard,
                                               BannerPosition::BottomCenter);
    AdNetwork::SetPaidHandler(state.bannerView,
                              [](const AdValue& paid) { Analytics_SendEvent_ViewAds(paid); });
    Log::Info("Loading banner ad.");
    AdNetwork::Load(state.bannerView);
    AdNetwork::Show(state.bannerView);
    // This path shows the view without SetBannerState, so the flag is set by hand; otherwise a
    // later hide would look like no change and be skipped.
    state.currentState = true;
}

bool BannerState::SetBannerState(bool state)
{
    BannerStacks& stacks = State();
    // LoadLastState runs at every change of the stacks, so a repeated state ends here and the
    // provider is not called again.
    if (state == stacks.currentState) {
        return false;
    }
    stacks.currentState = state;
    if (UsesNetwork()) {
        if (state) {
            AdNetwork::Show(stacks.bannerView);
        } else {
            AdNetwork::Hide(stacks.bannerView);
        }
    } else if (state) {
        ServiceManager::ShowBanner();
    } else {
        ServiceManager::HideBanner();
    }
    return true;
}

void BannerState::HideBanner()
{
    // Both kinds are hidden, since `currentState` does not tell whether the full-width one is up.
    SetBannerState(false);
    AdNetwork::Hide(State().bannerViewFullWidth);
}

bool BannerState::CurrentState()
{
    return State().currentState;
}

void BannerState::Analytics_SendEvent_ViewAds(const AdValue& paid)
{
    Analytics_SendEvent_ViewAds(paid, AdUnitId(), "banner_collapse");
}

void BannerState::Analytics_SendEvent_ViewAds(const AdValue& paid, const std::string& adUnit,
                                              const std::string& adFormat)
{
    const int64_t method = RemoteConfigLoader::GetLong("revenue_log_method");
    ServiceManager::TryLog(fmt::format("bannerRevenueLog{}", method));
    // The remote setting picks when the impression is logged: 2 queues it for the main thread, 1
    // waits a frame, and other values log at once, as does 1 when there is no GlobalData to wait
    // on. The lambdas copy their values, because the references may no longer be valid when they
    // run.
    if (method == REVENUE_MAIN_THREAD_QUEUE) {
        GlobalData::ExecuteOnMainThread([=] { RevenueLog(paid, adUnit, adFormat); });
    } else if (method == REVENUE_NEXT_FRAME && GlobalData::Instance()) {
        Commons::WaitNextFrame(*GlobalData::Instance(),
                               [=] { RevenueLog(paid, adUnit, adFormat); });
    } else {
        RevenueLog(paid, adUnit, adFormat);
    }
}

void BannerState::ResetForTests()
{
    // The view ids go back to NO_VIEW together with the network's own reset, so no stale id is
    // left.
    State() = BannerStacks{};
    AdNetwork::Reset();
}

} // namespace palomir
