// The game-drawn native ad that slides over the screen between interstitials.
#pragma once

#include "platform/Ads.h"
#include "platform/Scene.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace palomir {

class Texture;
class UiImage;
class UiText;

/// A native ad drawn by the game: a panel that slides down with the ad's headline, body,
/// call to action, icon, pictures and rating, a three-second counter and a hide button. It may
/// appear only within 30 s of the interstitial timer being ready, and then holds interstitials
/// back for at least 60 s. It requests ads only when "enable_collap_ad" is on. One a scene.
class NativeHolder : public Component {
public:
    static constexpr float TIMER_OFFSET = -30.0f;
    static constexpr float HOLD_INTERSTITIALS_SECONDS = 60.0f;
    static constexpr float KEEP_AD_SECONDS = 30.0f;
    static constexpr float RATING_BAR_WIDTH = 153.0f;

    static Ref<NativeHolder> Instance();
    /// Builds the panel on a canvas of its own, hidden.
    static Ref<NativeHolder> Create();
    /// Slides the panel in at the end of the frame, when the timer allows.
    static void Show();
    void ShowUp();
    void Hide();
    /// The call to action: follows the ad's link, then slides the panel away.
    void OnCallToAction();
    /// Draws the held ad at the end of the frame, or asks for one.
    void Load();
    void RequestAds();
    bool IsShown() const;
    bool HasAd() const { return nativeAd != 0; }

    /// Which pictures show: the widest alone when it is landscape, else all.
    static std::vector<size_t> ImagesToShow(const std::vector<glm::ivec2>& sizes);
    /// The rating bar's width, or none when the rating is 3 or less.
    static std::optional<float> RatingWidth(double rating);

    bool isAuto = false;
    float duration = 0.5f;
    Ref<SceneObject> container;
    Ref<UiText> headline;
    Ref<UiText> body;
    Ref<UiText> ctatext;
    Ref<UiImage> icon;
    Ref<SceneObject> imageParent;
    Ref<SceneObject> ratingContainer;
    /// The gold stars, cut to the rating's width over a row of empty ones.
    Ref<SceneObject> rating;
    Ref<SceneObject> counterContainer;
    Ref<UiText> hideCounter;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Draw();
    void OnOverlay(bool anyOverlay);
    void SlideTo(float pivotY, std::function<void()> done);
    void DestroyAd();

    NativeAds::AdId nativeAd = 0;
    std::vector<std::shared_ptr<Texture>> images;
    bool requesting = false;
};

} // namespace palomir
