// A native ad cell among the items of a list, sharing a few cached ads with every other cell.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ads.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace palomir {

class Button;
class Texture;
class UiImage;
class UiText;

/// Shows a native ad in a list: title, body, call to action and picture. All cells share one
/// cache: while it holds five ads or fewer a cell that asks loads one of its own; beyond that
/// it gets one of the cached ads at random. An ad is outdated 50 game seconds after it came;
/// the sweep renews outdated ads that cells still show and drops one unshown ad a time. While
/// any overlay is open the call to action takes no clicks.
class NativeStream : public Component {
public:
    static constexpr size_t SHARE_ABOVE = 5;
    static constexpr double AD_LIFETIME_SECONDS = 50.0;
    static constexpr float DESTROY_AFTER_SECONDS = 50.0f;
    static constexpr float RECHECK_SECONDS = 2.0f;

    Ref<UiText> title;
    Ref<UiText> content;
    Ref<UiText> ctaText;
    Ref<UiImage> image;
    /// The call to action's button: it follows the ad's link.
    Ref<Button> ctaButton;
    /// Whether the call to action rests while an overlay is open. A cell inside a panel that is
    /// itself the overlay (one that covers the world, such as the inventory) keeps it live.
    bool restsUnderOverlays = true;
    int titleStringMaxCharacters = 17;
    int ctaStringMaxCharacters = 9;
    /// Runs each time the cell has been filled with an ad.
    std::function<void()> onFilled;

    /// The cell's ad now, or 0 while a new one loads for it.
    static NativeAds::AdId RequestAd(NativeStream& cell);
    static void RenewAds(std::function<void(NativeAds::AdId)> callback);
    /// The sweep the root object runs every 30 s of real time.
    static void RemoveOutdateAd();
    /// Forgets every cached ad; the root object calls it at its start.
    static void ClearCache();
    static size_t CachedCount();
    /// The first `limit` characters and "..." for a longer text.
    static std::string Shorten(const std::string& text, int limit);

    /// First load of an enabled cell, and the check every two seconds while it has no picture.
    void DelayLoadAds();
    /// Fills the cell at the end of the frame.
    void LoadAd();
    /// The ad the cell shows, or 0 before one came.
    NativeAds::AdId ShownAd() const { return shownAd; }
    /// A click on the call to action: the shown ad takes it.
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fill();
    void OnAnyOverlay(bool any);
    std::shared_ptr<Texture> picture;
    NativeAds::AdId shownAd = 0;
};

/// Starts the cells' loads one at a time, at least `delayLoadAds` game seconds apart.
class NativeStreamMgr : public Singleton<NativeStreamMgr> {
public:
    float delayLoadAds = 0.5f;
    static void Enqueue(NativeStream& cell);

protected:
    void OnFrame() override;

private:
    bool isLoading = false;
};

} // namespace palomir
