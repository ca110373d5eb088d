/*
 * Draws the game's own ads: a full-screen card with a countdown and a small banner strip, both
 * built hidden on one canvas. Create registers two presenters with AdMediation, which call
 * ShowCard and ShowBanner. ShowCard stores the closing callback and starts a repeating Tick, which
 * updates the countdown and, when the time is up, hides the card and reports it as watched.
 * Destroying the component withdraws the presenters and reports an open card as not watched.
 */
#include "online/ads/HouseAdCard.h"

#include "foundation/commons/Commons.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>

#include <cmath>

namespace palomir {

namespace {

/// Over popups and notices; the loading panel stays in front.
constexpr int CARD_ORDER = OverlayOrder::NOTICES + 10;
constexpr float CARD_WIDTH = 60 * Theme::STEP;
constexpr float BANNER_WIDTH = 40 * Theme::STEP;
constexpr float BANNER_HEIGHT = 7 * Theme::STEP;
// The countdown is checked four times a second, so a new number appears at most about a quarter of
// a second late.
constexpr float TICK_SECONDS = 0.25f;

const char* HeadlineFor(AdFormat format)
{
    return format == AdFormat::Rewarded ? "Thanks for watching! Your reward is on its way."
                                        : "Take a breath, builder!";
}

// Gives the screen point for a position, with x from 0 at the left to 1 at the right and y from 0
// at the bottom to 1 at the top.
glm::vec2 AnchorFor(BannerPosition position)
{
    switch (position) {
    case BannerPosition::TopLeft:
        return {0.0f, 1.0f};
    case BannerPosition::TopCenter:
        return {0.5f, 1.0f};
    case BannerPosition::TopRight:
        return {1.0f, 1.0f};
    case BannerPosition::Centered:
        return {0.5f, 0.5f};
    case BannerPosition::BottomLeft:
        return {0.0f, 0.0f};
    case BannerPosition::BottomRight:
        return {1.0f, 0.0f};
    // Leaves the switch for the return below, which also serves a value outside the list.
    case BannerPosition::BottomCenter:
        break;
    }
    return {0.5f, 0.0f};
}

} // namespace

Ref<HouseAdCard> HouseAdCard::Create()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("HouseAds", CARD_ORDER);
    const Ref<SceneObject> card = ThemeParts::Element("Card", canvas);
    card->GetComponent<UiRect>()->Stretch();
    // The dimmer takes every pointer event, so nothing behind the card can be pressed.
    ThemeParts::Fill(*card, Sprite{}, Theme::Dimmer());
    Ref<UiText> headline;
    Ref<UiText> countdown;
    Panel(card, "Palomir", {0.5f, 0.5f}, {0.0f, 0.0f}, {CARD_WIDTH, 0.0f}, [&](Column& body) {
        body.Label("\xF0\x9F\xA7\xB1", {.centred = true, .size = Theme::TEXT_HEADLINE});
        headline = body.Label("", {.centred = true, .size = Theme::TEXT_TITLE});
        body.Label("Build a world, share it from Home, and visit your friends' worlds.",
                   {.soft = true, .centred = true});
        countdown = body.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
    });
    card->SetActive(false);

    const Ref<SceneObject> strip = ThemeParts::Element("Banner", canvas);
    strip->GetComponent<UiRect>()->SetSize({BANNER_WIDTH, BANNER_HEIGHT});
    ThemeParts::Fill(*strip, Theme::Pill(), Theme::TitleBand());
    const Ref<SceneObject> label =
        ThemeParts::Text(strip, "Palomir: build, share, play", Theme::TEXT_BODY, Theme::OnColour());
    label->GetComponent<UiRect>()->Stretch();
    if (UiText* text = label->GetComponent<UiText>()) {
        text->SetAlignment({0.5f, 0.5f});
    }
    strip->SetActive(false);

    // The component sits on the canvas and not on the card, so hiding the card does not switch off
    // the object that runs the ticks.
    auto& component = canvas->AddComponent<HouseAdCard>();
    component.card = card;
    component.banner = strip;
    component.headline = headline;
    component.countdown = countdown;
    const Ref<HouseAdCard> self(component);
    // The presenter holds a Ref and checks it at each call. If the component is gone, the ad is
    // reported as closed at once, so whoever asked for it is not left waiting.
    AdMediation::SetPresenter([self](AdFormat format, std::function<void(bool)> closed) {
        if (HouseAdCard* c = self.Get()) {
            c->ShowCard(format, std::move(closed));
        } else if (closed) {
            closed(true);
        }
    });
    AdMediation::SetBannerPresenter([self](bool visible, BannerPosition position) {
        if (HouseAdCard* c = self.Get()) {
            c->ShowBanner(visible, position);
        }
    });
    return self;
}

bool HouseAdCard::IsCardShown() const
{
    return card && card->ActiveSelf();
}

bool HouseAdCard::IsBannerShown() const
{
    return banner && banner->ActiveSelf();
}

void HouseAdCard::OnDestroy()
{
    // Withdrawn before the callback runs, so an ad asked for from within it does not come back to
    // this component.
    AdMediation::SetPresenter({});
    AdMediation::SetBannerPresenter({});
    if (onClosed) {
        auto closed = std::move(onClosed);
        closed(false);
    }
}

void HouseAdCard::ShowCard(AdFormat format, std::function<void(bool)> closed)
{
    if (onClosed) {
        // A card already up is replaced; the one before counts as watched.
        auto previous = std::move(onClosed);
        previous(true);
    }
    onClosed = std::move(closed);
    if (UiText* text = headline.Get()) {
        text->SetText(HeadlineFor(format));
    }
    // Measured in real time, like the unscaled interval below, so a paused or slowed game does not
    // hold the card up.
    closesAt = Clock::RealTime() + CARD_SECONDS;
    card->SetActive(true);
    // Ends the ticking of a card that was already up; otherwise two intervals would run side by
    // side.
    StopAllRoutines();
    Commons::SetIntervalUnscaledTime(*this, [this] { Tick(); }, TICK_SECONDS);
    // Writes the countdown at once, so the card does not show an old text until the first interval
    // passes.
    Tick();
}

void HouseAdCard::Tick()
{
    const double left = closesAt - Clock::RealTime();
    if (left > 0.0) {
        if (UiText* text = countdown.Get()) {
            // Rounded up, so 2.3 seconds left reads 3 and the last number shown is 1, not 0.
            text->SetText(
                fmt::format("Back to the game in {}...", static_cast<int>(std::ceil(left))));
        }
        return;
    }
    // The ticking stops and the card is hidden before the callback, which may show the next card;
    // done afterwards, these steps would take that one down.
    StopAllRoutines();
    card->SetActive(false);
    if (onClosed) {
        // Moved to a local, so a callback that opens another card can store a new closing function
        // without replacing the one being run.
        auto closed = std::move(onClosed);
        closed(true);
    }
}

void HouseAdCard::ShowBanner(bool visible, BannerPosition position)
{
    if (UiRect* rect = banner->GetComponent<UiRect>()) {
        const glm::vec2 anchor = AnchorFor(position);
        rect->SetAnchorPoint(anchor);
        // The pivot equals the anchor, so the strip lies inside the screen: at the top right, its
        // own top right corner meets the screen's.
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    banner->SetActive(visible);
}

} // namespace palomir
