/*
 * Builds the hint interface in code: the HUD button and the arrow above the player. Build nests a
 * darker disc, a face, an elapsed shade and a bulb, adds HintButton to the holder around them,
 * then hands it the image, text and objects it works on. BuildMilestoneArrow instantiates the
 * arrow model under the player, with the pointing component added in a callback. Nothing is kept
 * here; the objects live on in the scene.
 */
#include "community/hint/HintView.h"

#include "blocklogic/decoration/DecorationModels.h"
#include "community/hint/HintButton.h"
#include "community/hint/HintInstanceButPointToNearestMilestone.h"
#include "platform/Ui.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <string>

namespace palomir {

namespace {

/// Below the run timer, at the HUD's left edge.
constexpr glm::vec2 CORNER_OFFSET{2 * Theme::STEP, -34 * Theme::STEP};
constexpr float BUTTON_SIZE = 10 * Theme::STEP;
constexpr float ICON_SIZE = Theme::TEXT_HEADLINE;
constexpr glm::vec4 ELAPSED_SHADE{0.0f, 0.0f, 0.0f, 0.28f};
/// Over the player's head.
constexpr glm::vec3 ARROW_OFFSET{0.0f, 2.4f, 0.0f};

} // namespace

Ref<HintButton> HintView::Build(Ref<SceneObject> hud)
{
    Ref<SceneObject> holder = ThemeParts::Element("Hint", hud);
    auto& rect = ThemeParts::Rect(holder);
    rect.SetAnchorPoint({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(CORNER_OFFSET);
    // The extra height, one text line plus one step, is the strip that the foot with the seconds
    // and prices fills below the round button.
    rect.SetSizeDelta({BUTTON_SIZE, BUTTON_SIZE + Theme::TEXT_BODY + Theme::STEP});

    Ref<SceneObject> round = ThemeParts::Element("Hint button", holder);
    ThemeParts::Rect(round).SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    ThemeParts::Rect(round).SetPivot({0.0f, 1.0f});
    ThemeParts::Rect(round).SetSizeDelta({BUTTON_SIZE, BUTTON_SIZE});
    const glm::vec4 colour = Theme::Role(ButtonRole::Cost);
    ThemeParts::Fill(*round, Theme::Circle(), Theme::Darker(colour));
    auto& button = round->AddComponent<Button>();
    Ref<SceneObject> face = ThemeParts::Element("Face", round);
    ThemeParts::Rect(face).Stretch(Theme::BUTTON_LIP / 2);
    // The face, shade and bulb lie over the disc that carries the Button. They take no raycasts,
    // so a touch on them reaches the disc.
    ThemeParts::Fill(*face, Theme::Circle(), colour).SetRaycastTarget(false);
    Ref<SceneObject> shade = ThemeParts::Element("Elapsed", face);
    ThemeParts::Rect(shade).Stretch();
    UiImage& elapsed = ThemeParts::Fill(*shade, Theme::Circle(), ELAPSED_SHADE);
    // Filled mode lets a fraction of the circle be drawn, so the shade can stand for a share of
    // the time, growing or shrinking from the bottom edge.
    elapsed.SetMode(UiImage::Mode::Filled);
    elapsed.SetFillDirection(UiImage::FillDirection::BottomToTop);
    elapsed.SetRaycastTarget(false);
    Ref<SceneObject> bulb = ThemeParts::Text(face, Emoji::LIGHT_BULB, ICON_SIZE, Theme::OnColour());
    ThemeParts::Rect(bulb).Stretch();
    bulb->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    bulb->GetComponent<UiText>()->SetRaycastTarget(false);

    auto& hint = holder->AddComponent<HintButton>();
    hint.countDown = Ref<UiImage>(elapsed);
    // The handler holds a Ref and tests it, so a click after the component is gone does nothing.
    button.OnClick().Subscribe(hint, [ref = Ref<HintButton>(hint)] {
        if (ref) {
            ref->OnClick();
        }
    });

    // Under the button: the seconds left while a hint runs, its price otherwise.
    Ref<SceneObject> foot = ThemeParts::Element("Foot", holder);
    ThemeParts::Rect(foot).SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    ThemeParts::Rect(foot).SetPivot({0.5f, 0.0f});
    ThemeParts::Rect(foot).SetSizeDelta({0.0f, Theme::TEXT_BODY + Theme::STEP});
    Ref<SceneObject> seconds = ThemeParts::WorldText(foot, "", Theme::TEXT_BODY);
    seconds->SetName("Hint time left");
    ThemeParts::Rect(seconds).Stretch();
    seconds->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
    // The foot is part of the button's area: a touch there is not a touch on the world.
    seconds->GetComponent<UiText>()->SetRaycastTarget(true);
    hint.countDownText = Ref<UiText>(seconds->GetComponent<UiText>());
    Ref<SceneObject> price = ThemeParts::Element("Price", foot);
    ThemeParts::Rect(price).Stretch();
    // Both labels stretch over the same strip, so they would overlap if shown together; they are
    // kept as separate objects for the button to choose between.
    const auto priceLabel = [&](const std::string& name, const std::string& text) {
        Ref<SceneObject> label = ThemeParts::WorldText(price, text, Theme::TEXT_BODY);
        label->SetName(name);
        ThemeParts::Rect(label).Stretch();
        label->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
        label->GetComponent<UiText>()->SetRaycastTarget(true);
        return label;
    };
    hint.price = price;
    hint.coinPrice = priceLabel("Hint price", std::string(Emoji::COIN) + " " +
                                                  std::to_string(HintButton::COIN_PRICE));
    hint.adPrice = priceLabel("Hint by ad", std::string(Icons::ADVERT) + " Ad");
    return Ref<HintButton>(hint);
}

void HintView::BuildMilestoneArrow(Ref<SceneObject> player)
{
    Ref<SceneObject> arrow =
        SceneObject::Instantiate(DecorationModels::HintArrow([](SceneObject& o) {
                                     auto& pointer =
                                         o.AddComponent<HintInstanceButPointToNearestMilestone>();
                                     // The child is what HintInstance shows for a running hint;
                                     // the grandchild is what the distance check shows. On
                                     // separate levels, neither switch undoes the other. A model
                                     // without that depth leaves `renderer` unset, and the
                                     // pointer's physics step then returns at once.
                                     if (o.ChildCount() > 0 && o.Child(0).ChildCount() > 0) {
                                         pointer.renderer = Ref<SceneObject>(o.Child(0).Child(0));
                                     }
                                 }),
                                 player);
    arrow->SetName("MilestoneArrow");
    arrow->GetTransform().SetLocalPosition(ARROW_OFFSET);
}

} // namespace palomir
