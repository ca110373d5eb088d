/*
 * Keeps at most one loaded native ad and shows it in a panel that slides down from the top edge.
 * `RequestAds` fetches the ad ahead of time, `ShowUp` opens the panel and has `Draw` fill it a
 * frame later, and `Hide` slides it out and decides whether the ad is kept for another showing.
 * The ad id is the central state: 0 means none is held, which makes `ShowUp` ask for one and
 * return without opening anything. Asynchronous steps hold a `Ref` to the holder and check it,
 * since the holder may be destroyed while they wait.
 */
#include "online/ads/NativeHolder.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/Settings.h"
#include "online/ads/BannerState.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Render.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

#include <algorithm>

namespace palomir {

namespace {

constexpr int HOLDER_ORDER = OverlayOrder::POPUPS - 10;
constexpr float PANEL_WIDTH = 70 * Theme::STEP;
constexpr float PICTURE_HEIGHT = 20 * Theme::STEP;
constexpr float ICON_SIZE = 8 * Theme::STEP;
constexpr float RATING_HEIGHT = 4 * Theme::STEP;
constexpr int STARS = 5;
constexpr float STAR_SIZE = 3 * Theme::STEP;
constexpr double RATING_SHOWN_ABOVE = 3.0;
constexpr double FULL_RATING = 5.0;
constexpr int COUNTER_FROM = 3;
/// The panel's vertical pivot, hanging from the window's top edge, when hidden and when shown.
constexpr float OUT_OF_VIEW = 0.0f;
constexpr float IN_VIEW = 1.0f;
constexpr float COUNTER_STEP_SECONDS = 1.0f;

// The holder of the current scene, set in `OnStart` and emptied in `OnDestroy`; until a holder has
// started, `Show` finds none and does nothing.
Ref<NativeHolder>& TheInstance()
{
    static Ref<NativeHolder> instance;
    return instance;
}

// The game time before which another hide counts as a repeat. Being static, it carries over from
// one holder to the next. The starting 0 lets the first hide keep its ad.
double& ReadyToDestroyTime()
{
    static double time = 0.0;
    return time;
}

std::string NativeAdUnitId()
{
    return Settings::GetString("ad_network_native_unit", "house-native");
}

// Shows 3, 2 and 1 for a second each, then switches the counter off. It changes only the counter:
// the panel stays up afterwards until a button hides it. The holder is checked anew after each
// wait, because it can be destroyed in between.
Routine CountDown(Ref<NativeHolder> holder)
{
    for (int left = COUNTER_FROM; left > 0; --left) {
        if (!holder) {
            co_return;
        }
        if (UiText* text = holder->hideCounter.Get()) {
            text->SetText(std::to_string(left));
        }
        if (holder->counterContainer) {
            holder->counterContainer->SetActive(true);
        }
        co_await WaitSeconds(COUNTER_STEP_SECONDS);
    }
    if (holder && holder->counterContainer) {
        holder->counterContainer->SetActive(false);
    }
}

/// A strip from the left of `parent`, `width` wide, holding five stars in a row, each in a fifth
/// of the full rating's width.
Ref<SceneObject> Stars(const Ref<SceneObject>& parent, const std::string& name, float width,
                       glm::vec4 colour)
{
    const Ref<SceneObject> strip = ThemeParts::Element(name, parent);
    UiRect& rect = ThemeParts::Rect(strip);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({width, 0.0f});
    // The strip clips its stars, so narrowing it later cuts them off at the right instead of
    // squeezing them.
    strip->AddComponent<ClipRect>();
    // Taken from the full bar and not from `width`, so that the stars of two strips lie exactly
    // over each other: 153 / 5 gives cells of 30.6, and the third star starts at 61.2.
    const float cell = NativeHolder::RATING_BAR_WIDTH / STARS;
    for (int i = 0; i < STARS; ++i) {
        const Ref<SceneObject> star = ThemeParts::Text(strip, Icons::STAR, STAR_SIZE, colour);
        UiRect& place = ThemeParts::Rect(star);
        place.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
        place.SetPivot({0.0f, 0.5f});
        place.SetAnchoredPosition({static_cast<float>(i) * cell, 0.0f});
        place.SetSizeDelta({cell, 0.0f});
        UiText& text = *star->GetComponent<UiText>();
        text.SetWrap(false);
        text.SetAlignment({0.5f, 0.5f});
    }
    return strip;
}

} // namespace

Ref<NativeHolder> NativeHolder::Instance()
{
    return TheInstance();
}

// Answers indices into `sizes`. Of equally wide pictures the first counts as the widest. For
// 600x800 and 1200x628 the answer is {1}; for 600x600 and 500x500 it is {0, 1}, since a square is
// not landscape. An empty list gives an empty answer.
std::vector<size_t> NativeHolder::ImagesToShow(const std::vector<glm::ivec2>& sizes)
{
    if (sizes.empty()) {
        return {};
    }
    size_t widest = 0;
    for (size_t i = 1; i < sizes.size(); ++i) {
        if (sizes[i].x > sizes[widest].x) {
            widest = i;
        }
    }
    if (sizes[widest].x > sizes[widest].y) {
        return {widest};
    }
    std::vector<size_t> all(sizes.size());
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return all;
}

// A rating of 4.5 gives 4.5 / 5 * 153 = 137.7, which is four whole stars (122.4) and half of the
// fifth. Exactly 3 gives none. Nothing caps the result, so a rating is expected to be at most 5.
std::optional<float> NativeHolder::RatingWidth(double rating)
{
    if (rating <= RATING_SHOWN_ABOVE) {
        return std::nullopt;
    }
    return static_cast<float>(rating / FULL_RATING * RATING_BAR_WIDTH);
}

Ref<NativeHolder> NativeHolder::Create()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("NativeHolder", HOLDER_ORDER);
    // The buttons are made before the component exists, so their handlers share this slot, which
    // is filled once the component has been added. Until then a press finds an empty `Ref` and
    // does nothing.
    auto holder = std::make_shared<Ref<NativeHolder>>();
    Ref<UiText> title;
    Ref<UiText> text;
    Ref<UiText> counter;
    Ref<SceneObject> counterRow;
    Ref<SceneObject> pictures;
    Ref<SceneObject> ratingRow;
    Ref<SceneObject> ratingBar;
    Ref<UiImage> iconImage;
    Ref<UiText> cta;
    // The lambda writes to the locals above by reference; they are read only after `Panel` has
    // returned.
    const Ref<SceneObject> panel = Panel(
        canvas, "Sponsored", {0.5f, 1.0f}, {0.0f, 0.0f}, {PANEL_WIDTH, 0.0f}, [&](Column& column) {
            column.Row([&](Row& row) {
                const Ref<SceneObject> iconObject = ThemeParts::Element("Icon", row.Object());
                iconObject->AddComponent<LayoutSize>().SetPreferred(Axis::Horizontal, ICON_SIZE);
                iconObject->GetComponent<LayoutSize>()->SetPreferred(Axis::Vertical, ICON_SIZE);
                iconImage = Ref<UiImage>(ThemeParts::Fill(*iconObject, Sprite{}, glm::vec4(1.0f)));
                title = row.Label("");
            });
            text = column.Label("", {.soft = true});
            pictures = ThemeParts::Element("Pictures", column.Object());
            pictures->AddComponent<HorizontalLayout>().SetChildAlignment({0.5f, 0.5f});
            pictures->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PICTURE_HEIGHT);
            ratingRow = ThemeParts::Element("Rating", column.Object());
            ratingRow->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, RATING_HEIGHT);
            // The pale row goes in first and the gold one second, at the same place, so the gold
            // stars cover the pale ones up to the rating.
            Stars(ratingRow, "Unrated", RATING_BAR_WIDTH, Theme::CreamDark());
            ratingBar = Stars(ratingRow, "Stars", RATING_BAR_WIDTH, Theme::Role(ButtonRole::Cost));
            column.Row([&](Row& row) {
                counter = row.Label("3");
                counterRow = Ref<SceneObject>(counter->Owner());
                row.Spring();
                row.Button(Secondary("Hide", [holder] {
                    if (NativeHolder* h = holder->Get()) {
                        h->Hide();
                    }
                }));
                const Ref<Button> go = row.Button(Primary("Let's go", [holder] {
                    if (NativeHolder* h = holder->Get()) {
                        h->OnCallToAction();
                    }
                }));
                cta =
                    go ? Ref<UiText>(go->Owner().GetComponentInChildren<UiText>()) : Ref<UiText>();
            });
        });
    auto& component = canvas->AddComponent<NativeHolder>();
    *holder = Ref<NativeHolder>(component);
    // The whole window slides and hides, its shadow with it: the body lies in the window's face.
    SceneObject* face = panel->Parent();
    SceneObject* window = face ? face->Parent() : nullptr;
    // If the panel has no such grandparent, the panel itself is what slides and hides.
    component.container = window ? Ref<SceneObject>(*window) : panel;
    component.headline = title;
    component.body = text;
    component.ctatext = cta;
    component.icon = iconImage;
    component.imageParent = pictures;
    component.ratingContainer = ratingRow;
    component.rating = ratingBar;
    component.counterContainer = counterRow;
    component.hideCounter = counter;
    // The component sits on the canvas, outside the container, so hiding the panel does not switch
    // off the object that carries the component.
    component.container->SetActive(false);
    return *holder;
}

void NativeHolder::OnStart()
{
    TheInstance() = Ref<NativeHolder>(this);
    if (container) {
        container->SetActive(false);
    }
    // Asked for at the start so that an ad can be ready by the first `ShowUp`, which shows nothing
    // without one.
    RequestAds();
    // Read only here, so `isAuto` has to be set before the component starts; changing it later has
    // no effect.
    if (isAuto) {
        const auto delay = static_cast<float>(RemoteConfigLoader::GetLong("collapsible_ad_delay"));
        Commons::SetIntervalUnscaledTime(
            *this,
            [this] {
                if (ServiceManager::IsTimerReady(TIMER_OFFSET)) {
                    ShowUp();
                }
            },
            delay);
    }
    SignalHub::OnAnyOverlay().Subscribe(*this, [this](bool any) { OnOverlay(any); });
}

void NativeHolder::OnDestroy()
{
    DestroyAd();
    // Another holder may have taken the place already; only the one still registered may empty it.
    if (TheInstance().Get() == this) {
        TheInstance() = {};
    }
}

void NativeHolder::DestroyAd()
{
    images.clear();
    if (nativeAd != 0) {
        NativeAds::Destroy(nativeAd);
        nativeAd = 0;
    }
}

bool NativeHolder::IsShown() const
{
    return container && container->ActiveSelf();
}

// Starts at most one load, and only while no ad is held and the panel is hidden. A caller that
// wants a fresh ad must therefore hide the panel and drop the old ad first, as `Hide` does.
void NativeHolder::RequestAds()
{
    if (ServiceManager::IsStaging() || !RemoteConfigLoader::GetBool("enable_collap_ad") ||
        IsShown() || nativeAd != 0 || requesting) {
        return;
    }
    // Set before the call, because the callback clears it: set afterwards, it would stay true if
    // the answer came at once, and block all later requests.
    requesting = true;
    NativeAds::Load(NativeAdUnitId(), [self = Ref<NativeHolder>(this)](NativeAds::AdId ad,
                                                                       const std::string& error) {
        NativeHolder* holder = self.Get();
        if (!holder) {
            // With the holder gone nobody would own the ad, so it is given back here.
            NativeAds::Destroy(ad);
            return;
        }
        // Cleared on failure too, so that a later `ShowUp` can try again.
        holder->requesting = false;
        if (ad == 0) {
            Log::Info("Failed to load native ad: {}", error);
            return;
        }
        Log::Info("Native ad loaded.");
        holder->nativeAd = ad;
        NativeAds::SetPaidHandler(ad, [](const AdValue& paid) {
            BannerState::Analytics_SendEvent_ViewAds(paid, NativeAdUnitId(), "nativeAd");
        });
    });
}

void NativeHolder::Show()
{
    NativeHolder* holder = TheInstance().Get();
    if (!holder || !ServiceManager::IsTimerReady(TIMER_OFFSET) || holder->IsShown()) {
        return;
    }
    // The wait leaves time for things to change, so the `Ref` is checked again and `ShowUp`
    // repeats the shown test. Two calls in one frame therefore open the panel once.
    Commons::WaitNextFrame(*holder, [holder = TheInstance()] {
        if (holder) {
            holder->ShowUp();
        }
    });
}

void NativeHolder::ShowUp()
{
    Log::Info("native ad show up");
    if (nativeAd == 0) {
        RequestAds();
        return;
    }
    if (IsShown() || ServiceManager::IsStaging()) {
        return;
    }
    // Comes after the checks, so that a call which shows nothing does not hold interstitials back.
    ServiceManager::AddTimeCounter(HOLD_INTERSTITIALS_SECONDS);
    Load();
    container->SetActive(true);
    // The last countdown left the counter switched off.
    if (counterContainer) {
        counterContainer->SetActive(true);
    }
    // The panel hangs from the window's top edge: a pivot of 0 puts its bottom on that edge,
    // out of sight, and 1 its top, in full view. It slides down into view.
    if (UiRect* rect = container->GetComponent<UiRect>()) {
        rect->SetPivot({0.5f, OUT_OF_VIEW});
    }
    SlideTo(IN_VIEW, [self = Ref<NativeHolder>(this)] {
        // The countdown starts only when the slide is done, so the three seconds run with the
        // panel in full view. It runs on the root object when there is one, otherwise on the
        // holder itself.
        if (self && GlobalData::Instance()) {
            GlobalData::Instance()->StartRoutine(CountDown(self));
        } else if (self) {
            self->StartRoutine(CountDown(self));
        }
    });
}

// Moves only the vertical pivot and keeps the horizontal one. Without a rect there is nothing to
// animate, but `done` still runs at once, since `Hide` switches the panel off in it.
void NativeHolder::SlideTo(float pivotY, std::function<void()> done)
{
    UiRect* rect = container ? container->GetComponent<UiRect>() : nullptr;
    if (!rect) {
        if (done) {
            done();
        }
        return;
    }
    const Ref<UiRect> target(*rect);
    Tween::Float(
        target, [target] { return target ? target->Pivot().y : 0.0f; }, pivotY, duration,
        [target](float y) {
            if (target) {
                target->SetPivot({target->Pivot().x, y});
            }
        })
        .OnComplete(std::move(done));
}

void NativeHolder::Load()
{
    if (nativeAd == 0) {
        RequestAds();
        return;
    }
    Commons::WaitNextFrame(*this, [this] { Draw(); });
}

void NativeHolder::Draw()
{
    // The ad may have been dropped in the frame since `Load`; the panel then keeps what it showed
    // before.
    const NativeAdContent* content = NativeAds::Content(nativeAd);
    if (!content) {
        return;
    }
    if (UiText* t = headline.Get()) {
        t->SetText(content->headline);
    }
    if (UiText* t = body.Get()) {
        t->SetText(content->body.empty() ? content->headline : content->body);
    }
    if (UiText* t = ctatext.Get()) {
        t->SetText(content->callToAction);
    }
    if (UiImage* i = icon.Get()) {
        i->SetSprite(Sprite::Whole(Texture::Create(content->icon)));
    }
    std::vector<glm::ivec2> sizes;
    sizes.reserve(content->images.size());
    for (const Image& picture : content->images) {
        sizes.emplace_back(picture.width, picture.height);
    }
    const std::vector<size_t> shown = ImagesToShow(sizes);
    Log::Info("total{}image", sizes.size());
    if (imageParent) {
        Commons::DestroyAllChildren(imageParent->GetTransform());
        // The textures of the previous drawing are let go together with the objects that showed
        // them.
        images.clear();
        for (size_t index : shown) {
            const Image& picture = content->images[index];
            auto texture = Texture::Create(picture);
            images.push_back(texture);
            const Ref<SceneObject> copy = ThemeParts::Element("Picture", imageParent);
            const float height = PICTURE_HEIGHT;
            // All pictures share one height and get their width from their own proportions: one of
            // 1200x600 becomes twice as wide as it is tall. The `max` keeps a height of 0 from
            // dividing by zero.
            copy->AddComponent<LayoutSize>().SetPreferred(
                Axis::Horizontal, height * static_cast<float>(picture.width) /
                                      static_cast<float>(std::max(1, picture.height)));
            ThemeParts::Fill(*copy, Sprite::Whole(texture), glm::vec4(1.0f));
        }
    }
    const std::optional<float> width = RatingWidth(content->starRating);
    if (ratingContainer) {
        // Without a width the whole row goes, pale stars included, and the gold strip keeps its
        // old size unseen.
        ratingContainer->SetActive(width.has_value());
    }
    if (width && rating) {
        if (UiRect* rect = rating->GetComponent<UiRect>()) {
            rect->SetSizeDelta({*width, 0.0f});
        }
    }
    for (const char* role : {"cta", "image", "icon"}) {
        if (!NativeAds::RegisterClickArea(nativeAd, role)) {
            Log::Error("Failed to register {} game object.", role);
        }
    }
}

void NativeHolder::OnCallToAction()
{
    if (nativeAd != 0 && !NativeAds::Click(nativeAd)) {
        Log::Info("The native ad's link could not be opened");
    }
    // The panel goes away even when the link could not be opened.
    Hide();
}

void NativeHolder::Hide()
{
    SlideTo(OUT_OF_VIEW, [self = Ref<NativeHolder>(this)] {
        NativeHolder* holder = self.Get();
        if (!holder) {
            return;
        }
        // The panel must be inactive before `RequestAds` below, which refuses while `IsShown` is
        // true.
        holder->container->SetActive(false);
        const double now = Clock::GameTime();
        // With hides at 100 s and 120 s, the first sets the limit to 130 and keeps the ad; the
        // second finds 130 > 120, drops the ad and asks for another. A next hide at 160 s would
        // keep its ad, as the limit is 150 by then.
        if (holder->nativeAd != 0 && ReadyToDestroyTime() > now) {
            // A second hide within half a minute: this ad has been seen enough.
            holder->DestroyAd();
            holder->RequestAds();
        }
        ReadyToDestroyTime() = now + KEEP_AD_SECONDS;
    });
}

void NativeHolder::OnOverlay(bool anyOverlay)
{
    // Under an overlay the ad steps aside, face and shadow, and comes back as it was.
    if (container) {
        // The children are switched and not the container, so `IsShown` stays true under an
        // overlay and neither `ShowUp` nor `RequestAds` takes the panel for closed.
        for (int i = 0; i < container->ChildCount(); ++i) {
            container->Child(i).SetActive(!anyOverlay);
        }
    }
}

} // namespace palomir
