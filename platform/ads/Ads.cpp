/*
 * Acts out an ad service in the process: a fill switch per format decides whether a load succeeds,
 * and replaceable presenters draw the result. For a full-screen ad, Load fills a set of ready ads,
 * Show takes the ad out again, and the handlers hear of each stage through LaterFrame rather than
 * inside the call. Banners are simpler: one unit, one position and one visible flag, passed to the
 * banner presenter at once. All of it lives in one state object, whose generation number tells
 * posted callbacks whether Reset has run since.
 */
#include "platform/Ads.h"

#include "platform/Log.h"
#include "platform/engine/LaterFrame.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace palomir {

namespace {

// Sizes the arrays indexed by format, so Count itself is not a valid format to pass in.
constexpr size_t FORMATS = static_cast<size_t>(AdFormat::Count);

/// Rewarded ads always fill; the rest only when asked to.
constexpr std::array<bool, FORMATS> DefaultFill()
{
    std::array<bool, FORMATS> fill{};
    fill[static_cast<size_t>(AdFormat::Rewarded)] = true;
    return fill;
}

struct MediationState {
    bool initialized = false;
    std::string sdkKey;
    std::array<FullScreenAdHandlers, FORMATS> handlers{};
    std::array<bool, FORMATS> fill = DefaultFill();
    std::array<int, FORMATS> shown{};
    // Ads are keyed by format and unit together, so the same unit name under two formats is two
    // ads. A key moves from loading to loaded, or leaves both sets when there is no fill.
    std::set<std::pair<AdFormat, std::string>> loaded;
    std::set<std::pair<AdFormat, std::string>> loading;
    AdMediation::Presenter presenter;
    AdMediation::BannerPresenter bannerPresenter;
    std::function<void(const AdInfo&)> bannerRevenue;
    std::string bannerUnit;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    bool bannerVisible = false;
    /// Raised events are dropped once `Reset` has run, so a card from before never reports.
    int generation = 0;
};

MediationState& State()
{
    static MediationState state;
    return state;
}

size_t Index(AdFormat format)
{
    return static_cast<size_t>(format);
}

/// Raises one handler in a later frame, unless the service was reset in between.
void Raise(AdFormat format, std::function<void(const std::string&)> FullScreenAdHandlers::* handler,
           const std::string& adUnit)
{
    const int generation = State().generation;
    LaterFrame::Post([format, handler, adUnit, generation] {
        if (State().generation != generation) {
            return;
        }
        // The handler is looked up when the callback runs, so one replaced since the post is the
        // one called.
        const auto& call = State().handlers[Index(format)].*handler;
        if (call) {
            call(adUnit);
        }
    });
}

void ApplyBanner()
{
    MediationState& state = State();
    if (state.bannerPresenter) {
        state.bannerPresenter(state.bannerVisible, state.bannerPosition);
    }
}

} // namespace

void AdMediation::SetSdkKey(const std::string& key)
{
    State().sdkKey = key;
}

void AdMediation::Initialize(std::function<void()> onInitialised)
{
    const int generation = State().generation;
    LaterFrame::Post([generation, done = std::move(onInitialised)] {
        if (State().generation != generation) {
            return;
        }
        // Set before the callback, so IsInitialized is already true inside it. Load and Show do
        // not consult this flag.
        State().initialized = true;
        if (done) {
            done();
        }
    });
}

bool AdMediation::IsInitialized()
{
    return State().initialized;
}

// Has no effect: full-screen events go through LaterFrame whatever is asked.
void AdMediation::SetInvokeEventsOnMainThread(bool)
{}

void AdMediation::SetHandlers(AdFormat format, FullScreenAdHandlers handlers)
{
    State().handlers[Index(format)] = std::move(handlers);
}

void AdMediation::Load(AdFormat format, const std::string& adUnit)
{
    const auto key = std::make_pair(format, adUnit);
    // A repeated request for an ad that is ready or on its way raises no second event.
    if (State().loaded.contains(key) || State().loading.contains(key)) {
        return;
    }
    State().loading.insert(key);
    const int generation = State().generation;
    LaterFrame::Post([key, generation] {
        MediationState& state = State();
        if (state.generation != generation) {
            return;
        }
        // Cleared before any handler runs, so a loadFailed handler can call Load again at once
        // without being taken for a duplicate.
        state.loading.erase(key);
        const auto& handlers = state.handlers[Index(key.first)];
        // Fill is read here, not when Load was called, so a SetFill made in between decides the
        // outcome.
        if (!state.fill[Index(key.first)]) {
            if (handlers.loadFailed) {
                handlers.loadFailed(key.second);
            }
            return;
        }
        // Inserted first, so a loaded handler can call Show straight away.
        state.loaded.insert(key);
        if (handlers.loaded) {
            handlers.loaded(key.second);
        }
    });
}

bool AdMediation::IsLoaded(AdFormat format, const std::string& adUnit)
{
    return State().loaded.contains({format, adUnit});
}

void AdMediation::Show(AdFormat format, const std::string& adUnit)
{
    MediationState& state = State();
    // Showing uses up the load. After one Load, a first Show succeeds and a second raises
    // displayFailed until the ad is loaded again.
    if (state.loaded.erase({format, adUnit}) == 0) {
        Raise(format, &FullScreenAdHandlers::displayFailed, adUnit);
        return;
    }
    // Counted as soon as the show is accepted, before the displayed handler or the presenter runs.
    ++state.shown[Index(format)];
    const int generation = state.generation;
    LaterFrame::Post([format, adUnit, generation] {
        if (State().generation != generation) {
            return;
        }
        const auto& displayed = State().handlers[Index(format)].displayed;
        if (displayed) {
            displayed(adUnit);
        }
        // Given to the presenter to call when the ad ends. Each call raises the events anew, so a
        // presenter must call it just once. The generation is checked again because the ad may
        // stay open across a Reset.
        auto closed = [format, adUnit, generation](bool completed) {
            if (State().generation != generation) {
                return;
            }
            // The reward is posted ahead of hidden, and only for a rewarded ad watched to the end;
            // closing early posts hidden alone.
            if (completed && format == AdFormat::Rewarded) {
                Raise(format, &FullScreenAdHandlers::rewardReceived, adUnit);
            }
            Raise(format, &FullScreenAdHandlers::hidden, adUnit);
        };
        if (State().presenter) {
            State().presenter(format, std::move(closed));
        } else {
            // With no presenter the ad counts as watched in full, so a rewarded ad still pays out.
            closed(true);
        }
    });
}

void AdMediation::CreateBanner(const std::string& adUnit, BannerPosition position)
{
    // There is one banner unit at a time. A new one replaces the old name and position but leaves
    // the visible flag as it was.
    State().bannerUnit = adUnit;
    State().bannerPosition = position;
}

void AdMediation::SetBannerBackground(const std::string&, float, float, float, float)
{}

void AdMediation::SetBannerWidth(const std::string&, float)
{}

void AdMediation::ShowBanner(const std::string& adUnit)
{
    if (adUnit != State().bannerUnit || !State().fill[Index(AdFormat::Banner)]) {
        return;
    }
    State().bannerVisible = true;
    ApplyBanner();
}

void AdMediation::HideBanner(const std::string& adUnit)
{
    // Fill is not checked here, unlike in ShowBanner, so a banner can still be hidden after its
    // fill is switched off.
    if (adUnit != State().bannerUnit) {
        return;
    }
    State().bannerVisible = false;
    ApplyBanner();
}

void AdMediation::MoveBanner(const std::string& adUnit, BannerPosition position)
{
    if (adUnit != State().bannerUnit) {
        return;
    }
    State().bannerPosition = position;
    // A hidden banner only remembers the position, and the next ShowBanner uses it.
    if (State().bannerVisible) {
        ApplyBanner();
    }
}

void AdMediation::SetBannerRevenueHandler(std::function<void(const AdInfo&)> handler)
{
    State().bannerRevenue = std::move(handler);
}

bool AdMediation::IsBannerVisible()
{
    return State().bannerVisible;
}

BannerPosition AdMediation::CurrentBannerPosition()
{
    return State().bannerPosition;
}

void AdMediation::SetFill(AdFormat format, bool fill)
{
    State().fill[Index(format)] = fill;
}

bool AdMediation::HasFill(AdFormat format)
{
    return State().fill[Index(format)];
}

void AdMediation::SetPresenter(Presenter presenter)
{
    State().presenter = std::move(presenter);
}

void AdMediation::SetBannerPresenter(BannerPresenter presenter)
{
    // The new presenter is not told the current state; it first hears of a banner at the next
    // change.
    State().bannerPresenter = std::move(presenter);
}

void AdMediation::PresentBanner(bool visible, BannerPosition position)
{
    // Leaves the banner state here untouched, so IsBannerVisible does not reflect views shown
    // through AdNetwork.
    if (State().bannerPresenter) {
        State().bannerPresenter(visible, position);
    }
}

int AdMediation::ShownCount(AdFormat format)
{
    return State().shown[Index(format)];
}

void AdMediation::Reset()
{
    // Worked out first because the assignment below sets the number back to 0. Going from 2 to 3,
    // for example, makes each callback posted under 2 return without effect.
    const int generation = State().generation + 1;
    State() = MediationState{};
    State().generation = generation;
}

} // namespace palomir
