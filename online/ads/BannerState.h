// A screen's wish for a banner ad, stacked over the wishes of the screens below it.
#pragma once

#include "platform/Ads.h"
#include "platform/Scene.h"

#include <cstdint>
#include <string>

namespace palomir {

/// While enabled, the screen carrying it wishes for a banner (or for none) at a position; the
/// newest wish decides, high-priority wishes before normal ones, and a disabled screen's wish
/// goes so the one before takes effect again. The banner comes from the mediation service, or
/// from the ad network when the remote setting "BannerProvider" is not 0; a full-width wish
/// always uses the network's full-width view. Main thread only.
class BannerState : public Component {
public:
    bool bannerState = true;
    BannerPosition AdPosition = BannerPosition::BottomCenter;
    bool isFullWidth = false;
    bool isHighPriority = false;

    static void AddState(SceneObject& key, bool state, BannerPosition position, bool isFullWidth,
                         bool isHighPriority);
    static void RemoveState(SceneObject& key);
    static void LoadLastState();
    static void LoadBanner(bool isFullWidth);
    /// Shows or hides the normal banner; true when that changed anything.
    static bool SetBannerState(bool state);
    static void HideBanner();
    static bool CurrentState();
    /// Logs a paid impression of the ad network, as analytics and attribution records.
    static void Analytics_SendEvent_ViewAds(const AdValue& paid);
    static void Analytics_SendEvent_ViewAds(const AdValue& paid, const std::string& adUnit,
                                            const std::string& adFormat);
    static void ResetForTests();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace palomir
