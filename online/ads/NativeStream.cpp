/*
 * Fills ad cells from a cache of loaded native ads that all cells share. An enabled cell is
 * queued, and `NativeStreamMgr::OnFrame` starts the queued cells one at a time; each then asks
 * `RequestAd` for an ad and copies its texts and picture into its widgets. If no ad is at hand,
 * the cell stays unfilled until a load ends and calls `LoadAd` again. `RemoveOutdateAd` sweeps the
 * cache, renewing expired ads that living cells still use and dropping the others.
 */
#include "online/ads/NativeStream.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/BannerState.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Ui.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace palomir {

namespace {

// One loaded ad, the cells that use it, and the game time after which a sweep treats it as
// outdated. The cells are held by `Ref` and may be gone, so they are checked before use.
struct CacheEntry {
    NativeAds::AdId ad = 0;
    std::vector<Ref<NativeStream>> cells;
    double expiry = 0.0;
};

struct StreamState {
    std::vector<CacheEntry> cacheAds;
    std::deque<Ref<NativeStream>> queue;
};

StreamState& State()
{
    static StreamState state;
    return state;
}

std::string NativeAdUnitId()
{
    return Settings::GetString("ad_network_native_unit", "house-native");
}

bool Lists(const CacheEntry& entry, const NativeStream& cell)
{
    return std::any_of(entry.cells.begin(), entry.cells.end(),
                       [&](const Ref<NativeStream>& c) { return c.Get() == &cell; });
}

/// Waits on the root object, which outlives the screens; on the cell itself without one.
Component& LongOwner(Component& fallback)
{
    if (const Ref<GlobalData> root = GlobalData::Instance()) {
        return *root;
    }
    return fallback;
}

} // namespace

// The dots come on top of the limit: "Banner" with a limit of 3 becomes "Ban...", six characters.
// A negative limit means no limit.
std::string NativeStream::Shorten(const std::string& text, int limit)
{
    if (limit < 0 || text.size() <= static_cast<size_t>(limit)) {
        return text;
    }
    return text.substr(0, static_cast<size_t>(limit)) + "...";
}

// The callback runs only on success. After a failure the cache stays as it was, and a cell still
// without a picture asks again through its interval.
void NativeStream::RenewAds(std::function<void(NativeAds::AdId)> callback)
{
    const std::string unit = NativeAdUnitId();
    Log::Info("{}", unit);
    NativeAds::Load(
        unit, [callback = std::move(callback)](NativeAds::AdId ad, const std::string& error) {
            if (ad == 0) {
                Log::Info("Failed to load native ad: {}", error);
                return;
            }
            Log::Info("Native ad loaded.");
            if (callback) {
                callback(ad);
            }
            NativeAds::SetPaidHandler(ad, [](const AdValue& paid) {
                BannerState::Analytics_SendEvent_ViewAds(paid, NativeAdUnitId(), "nativeAd");
            });
        });
}

// Answers the ad the cell already uses, or a random cached one once the cache holds more than
// SHARE_ABOVE. Otherwise it starts a load and answers 0; when the ad arrives, the cell is entered
// with it, so the `Fill` that follows finds it in the first loop.
NativeAds::AdId NativeStream::RequestAd(NativeStream& cell)
{
    auto& cache = State().cacheAds;
    for (const CacheEntry& entry : cache) {
        if (Lists(entry, cell)) {
            return entry.ad;
        }
    }
    if (cache.size() > SHARE_ABOVE) {
        CacheEntry& entry =
            cache[static_cast<size_t>(Random::Global().Range(0, static_cast<int>(cache.size())))];
        entry.cells.emplace_back(cell);
        return entry.ad;
    }
    RenewAds([self = Ref<NativeStream>(cell)](NativeAds::AdId ad) {
        State().cacheAds.push_back({ad, {self}, Clock::GameTime() + AD_LIFETIME_SECONDS});
        if (NativeStream* c = self.Get()) {
            c->LoadAd();
        }
    });
    return 0;
}

// Renews every outdated entry that is in use but removes at most one unused entry a call,
// returning right after the erase that shifts the indices. An entry whose expiry equals the
// present time still counts as valid.
void NativeStream::RemoveOutdateAd()
{
    auto& cache = State().cacheAds;
    const double now = Clock::GameTime();
    for (size_t i = 0; i < cache.size(); ++i) {
        CacheEntry& entry = cache[i];
        if (entry.expiry >= now) {
            continue;
        }
        // Dead references go first, or an ad whose cells are all gone would still look used.
        std::erase_if(entry.cells, [](const Ref<NativeStream>& c) { return !c; });
        if (!entry.cells.empty()) {
            const NativeAds::AdId old = entry.ad;
            // Remembers the ad's id and not the entry, because the vector can grow, shrink or be
            // cleared before the answer comes. The old ad stays in the cache until then, so a
            // failed load leaves it in use.
            RenewAds([old](NativeAds::AdId ad) {
                auto& entries = State().cacheAds;
                const auto found = std::find_if(entries.begin(), entries.end(),
                                                [old](const CacheEntry& e) { return e.ad == old; });
                if (found == entries.end()) {
                    // The entry has gone in the meantime, so nothing would hold the new ad.
                    NativeAds::Destroy(ad);
                    return;
                }
                // Outdated again at the next sweep, which renews it again while it is shown.
                found->ad = ad;
                found->expiry = -Clock::GameTime();
                const std::vector<Ref<NativeStream>> cells = std::move(found->cells);
                found->cells.clear();
                NativeAds::Destroy(old);
                for (const Ref<NativeStream>& cell : cells) {
                    if (cell) {
                        cell->LoadAd();
                    }
                }
            });
            continue;
        }
        const NativeAds::AdId unshown = entry.ad;
        cache.erase(cache.begin() + static_cast<std::ptrdiff_t>(i));
        if (const Ref<GlobalData> root = GlobalData::Instance()) {
            Commons::SetTimeoutUnscaledTime(
                *root, [unshown] { NativeAds::Destroy(unshown); }, DESTROY_AFTER_SECONDS);
        } else {
            NativeAds::Destroy(unshown);
        }
        return;
    }
}

void NativeStream::ClearCache()
{
    State().cacheAds.clear();
    State().queue.clear();
}

size_t NativeStream::CachedCount()
{
    return State().cacheAds.size();
}

void NativeStream::OnEnable()
{
    NativeStreamMgr::Enqueue(*this);
}

void NativeStream::OnDisable()
{
    StopAllRoutines();
    SignalHub::OnAnyOverlay().UnsubscribeAll(*this);
}

void NativeStream::OnDestroy()
{
    // Taking the cell off its entry lets a later sweep see the ad as unused.
    for (CacheEntry& entry : State().cacheAds) {
        if (Lists(entry, *this)) {
            std::erase_if(entry.cells,
                          [this](const Ref<NativeStream>& c) { return !c || c.Get() == this; });
            break;
        }
    }
    StopAllRoutines();
}

void NativeStream::DelayLoadAds()
{
    LoadAd();
    // Unsubscribing first keeps it to one subscription, even if the cell comes through the queue
    // more than once.
    SignalHub::OnAnyOverlay().UnsubscribeAll(*this);
    SignalHub::OnAnyOverlay().Subscribe(*this, [this](bool any) { OnAnyOverlay(any); });
    // Applies an overlay that was already open before the cell subscribed.
    OnAnyOverlay(SignalHub::OverlayCount() > 0);
    Commons::SetIntervalUnscaledTime(
        *this,
        [this] {
            if (image && !picture) {
                LoadAd();
            }
        },
        RECHECK_SECONDS);
}

void NativeStream::LoadAd()
{
    Commons::WaitNextFrame(LongOwner(*this), [self = Ref<NativeStream>(this)] {
        if (NativeStream* cell = self.Get()) {
            cell->Fill();
        }
    });
}

// Widgets that were not set are skipped; the cards of `NativeAdCell`, for instance, have no
// `content`. Without an ad it returns early and leaves the cell as it is.
void NativeStream::Fill()
{
    const NativeAds::AdId ad = RequestAd(*this);
    const NativeAdContent* adContent = ad ? NativeAds::Content(ad) : nullptr;
    if (!adContent) {
        return;
    }
    if (UiText* t = title.Get()) {
        t->SetText(Shorten(adContent->headline, titleStringMaxCharacters));
    }
    if (UiText* t = content.Get()) {
        t->SetText(adContent->body.empty() ? adContent->headline : adContent->body);
    }
    if (UiText* t = ctaText.Get()) {
        t->SetText(Shorten(adContent->callToAction, ctaStringMaxCharacters));
    }
    // The icon stands in when the ad has no pictures or its first one is empty.
    const Image& first = adContent->images.empty() || adContent->images.front().Empty()
                             ? adContent->icon
                             : adContent->images.front();
    if (UiImage* i = image.Get()) {
        picture = Texture::Create(first);
        i->SetSprite(Sprite::Whole(picture));
    }
    for (const char* role : {"body", "image", "headline", "cta"}) {
        NativeAds::RegisterClickArea(ad, role);
    }
    shownAd = ad;
    if (onFilled) {
        onFilled();
    }
}

void NativeStream::OnClick()
{
    // The ad may have been destroyed since the cell was filled.
    if (shownAd == 0 || !NativeAds::Exists(shownAd)) {
        return;
    }
    if (!NativeAds::Click(shownAd)) {
        Log::Info("The native ad's link could not be opened");
    }
}

void NativeStream::OnAnyOverlay(bool any)
{
    if (Button* button = ctaButton.Get()) {
        // The button rests only when an overlay is open and the cell has `restsUnderOverlays` set.
        button->SetInteractable(!any || !restsUnderOverlays);
    }
}

void NativeStreamMgr::Enqueue(NativeStream& cell)
{
    State().queue.emplace_back(cell);
}

// `isLoading` stays true for `delayLoadAds` after each cell, which spreads the loads of a full
// list over time. A cell destroyed while queued costs no such wait: the flag is released at once
// and the next call takes the next cell.
void NativeStreamMgr::OnFrame()
{
    auto& queue = State().queue;
    if (queue.empty() || isLoading) {
        return;
    }
    isLoading = true;
    const Ref<NativeStream> cell = queue.front();
    queue.pop_front();
    if (!cell) {
        isLoading = false;
        return;
    }
    cell->DelayLoadAds();
    Commons::SetTimeout(*this, [this] { isLoading = false; }, delayLoadAds);
}

} // namespace palomir
