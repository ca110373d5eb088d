// The ad-mediation service: interstitial, rewarded and app-open ads, and a banner.
#pragma once

#include "platform/Image.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner, Native, Count };

/// Where a banner sits on the screen.
enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

/// A paid impression: revenue in US dollars.
struct AdInfo {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    std::string placement;
    double revenue = 0.0;
};

/// What a full-screen ad of one format reports. Any handler may be left empty.
struct FullScreenAdHandlers {
    std::function<void(const std::string& adUnit)> loaded;
    std::function<void(const std::string& adUnit)> loadFailed;
    std::function<void(const std::string& adUnit)> displayFailed;
    std::function<void(const std::string& adUnit)> displayed;
    std::function<void(const std::string& adUnit)> hidden;
    std::function<void(const std::string& adUnit)> clicked;
    std::function<void(const std::string& adUnit)> rewardReceived;
    std::function<void(const AdInfo& info)> revenuePaid;
};

/// Ads of the game's own: no network is asked and nothing is sent. A shown ad is a house card
/// that the game draws through its presenter; every event comes in a later frame. Rewarded ads
/// always fill; the other formats fill only when `SetFill` asks for it, so that a player is not
/// pestered. Main thread only.
class AdMediation {
public:
    /// Draws the card of a shown ad and calls `closed` once it is gone: `completed` when the
    /// player watched it to the end. Without a presenter a card closes at once, completed.
    using Presenter = std::function<void(AdFormat format, std::function<void(bool completed)>)>;
    /// Shows (true) or hides the banner strip at a position.
    using BannerPresenter = std::function<void(bool visible, BannerPosition position)>;

    static void SetSdkKey(const std::string& key);
    /// Starts the service; `onInitialised` comes in a later frame.
    static void Initialize(std::function<void()> onInitialised);
    static bool IsInitialized();
    /// Events are always raised on the main thread here; the switch is kept for callers.
    static void SetInvokeEventsOnMainThread(bool on);

    static void SetHandlers(AdFormat format, FullScreenAdHandlers handlers);
    static void Load(AdFormat format, const std::string& adUnit);
    static bool IsLoaded(AdFormat format, const std::string& adUnit);
    /// Shows a loaded ad; one that is not loaded fails to display.
    static void Show(AdFormat format, const std::string& adUnit);

    static void CreateBanner(const std::string& adUnit, BannerPosition position);
    static void SetBannerBackground(const std::string& adUnit, float r, float g, float b, float a);
    static void SetBannerWidth(const std::string& adUnit, float width);
    static void ShowBanner(const std::string& adUnit);
    static void HideBanner(const std::string& adUnit);
    static void MoveBanner(const std::string& adUnit, BannerPosition position);
    static void SetBannerRevenueHandler(std::function<void(const AdInfo&)> handler);
    static bool IsBannerVisible();
    static BannerPosition CurrentBannerPosition();

    /// Whether a format has ads to show; a setting of the game decides.
    static void SetFill(AdFormat format, bool fill);
    static bool HasFill(AdFormat format);
    static void SetPresenter(Presenter presenter);
    static void SetBannerPresenter(BannerPresenter presenter);
    /// Draws or hides the banner strip through the presenter; the network's views use it too.
    static void PresentBanner(bool visible, BannerPosition position);
    /// How many cards of a format were shown.
    static int ShownCount(AdFormat format);
    /// Forgets handlers, loads, banners and counts; fills back to their defaults.
    static void Reset();
};

/// A paid impression of the ad network: the value in millionths of the currency unit.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

enum class NetworkBannerSize { Standard, FullWidth };

/// The ad network's banner views, of the game's own: like the mediation's ads they fill only
/// when `AdMediation::SetFill(AdFormat::Banner, true)` asks, and a view that has no fill stays
/// invisible. A shown view is drawn through the mediation's banner presenter. Main thread only.
class AdNetwork {
public:
    using ViewId = int;
    static ViewId CreateBanner(const std::string& adUnit, NetworkBannerSize size,
                               BannerPosition position);
    static bool Exists(ViewId view);
    static void Load(ViewId view);
    static void Show(ViewId view);
    static void Hide(ViewId view);
    static void Move(ViewId view, BannerPosition position);
    static void SetPaidHandler(ViewId view, std::function<void(const AdValue&)> handler);
    static bool IsShown(ViewId view);
    static void Reset();
};

/// What a native ad shows; the game draws it itself.
struct NativeAdContent {
    std::string headline;
    std::string body;
    std::string callToAction;
    Image icon;
    std::vector<Image> images;
    double starRating = 0.0;
    /// Where a click on the ad leads; empty when it leads nowhere.
    std::string link;
};

/// Native ads of the ad network, of the game's own: house content, which fills only when
/// `AdMediation::SetFill(AdFormat::Native, true)` asks. Loads answer in a later frame. Main
/// thread only.
class NativeAds {
public:
    using AdId = int;
    /// `done` gets the new ad, or 0 with the reason.
    static void Load(const std::string& adUnit,
                     std::function<void(AdId ad, const std::string& error)> done);
    static bool Exists(AdId ad);
    /// The ad's content, or nullptr once it is destroyed.
    static const NativeAdContent* Content(AdId ad);
    /// Marks a part of the screen as one of the ad's click areas ("cta", "image", "icon",
    /// "headline", "body"); false for an ad that is gone.
    static bool RegisterClickArea(AdId ad, const std::string& role);
    static void SetPaidHandler(AdId ad, std::function<void(const AdValue&)> handler);
    /// A click on one of the ad's areas: counted, and its link opened in the desktop's
    /// browser. False for an ad that is gone or whose link could not be opened.
    static bool Click(AdId ad);
    static int ClickCount();
    /// Where the house ads lead from now on: an http or https address, or empty for nowhere.
    static void SetHouseLink(const std::string& link);
    static void Destroy(AdId ad);
    static int LiveCount();
    static void Reset();
};

} // namespace palomir
