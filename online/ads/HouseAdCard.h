// The game's own ads: a short card between screens and a strip for banners.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ads.h"

#include <functional>

namespace palomir {

class UiText;

/// Draws the ads of the local ad service: a friendly card over everything but the loading
/// panel, which takes every pointer event while it is up and closes by itself after a few
/// real seconds, and a banner strip at an edge. Main thread only.
class HouseAdCard : public Singleton<HouseAdCard> {
public:
    static constexpr float CARD_SECONDS = 2.5f;

    /// Builds the card and the strip and makes them the presenters of the ad service.
    static Ref<HouseAdCard> Create();
    bool IsCardShown() const;
    bool IsBannerShown() const;

protected:
    void OnDestroy() override;

private:
    void ShowCard(AdFormat format, std::function<void(bool)> closed);
    void ShowBanner(bool visible, BannerPosition position);
    void Tick();

    Ref<SceneObject> card;
    Ref<SceneObject> banner;
    Ref<UiText> headline;
    Ref<UiText> countdown;
    std::function<void(bool)> onClosed;
    double closesAt = 0.0;
};

} // namespace palomir
