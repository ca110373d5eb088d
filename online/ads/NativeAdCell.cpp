/*
 * Builds the empty shell of a list's ad card and leaves its filling to the `NativeStream` that
 * sits on it. The sized `Build` goes through the one that takes a `Face`: that one makes the cell,
 * lets the face lay out the picture, adds headline and button, and hands the stream references to
 * them. Until the stream reports a fill through `onFilled`, the card is inactive and the parent's
 * layout ignores the cell.
 */
#include "online/ads/NativeAdCell.h"

#include "online/ads/NativeStream.h"
#include "platform/Ui.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float INSET = Theme::STEP;
constexpr float TAG_WIDTH = 5 * Theme::STEP;
constexpr float TAG_HEIGHT = 4 * Theme::STEP;

/// The gold "Ad" mark in the picture's top left corner.
void AdTag(Ref<SceneObject> frame)
{
    Ref<SceneObject> tag = ThemeParts::Element("Ad", frame);
    ThemeParts::Fill(*tag, Theme::Pill(), Theme::Role(ButtonRole::Cost)).SetRaycastTarget(false);
    UiRect& rect = ThemeParts::Rect(tag);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchorPoint({0, 1});
    rect.SetSize({TAG_WIDTH, TAG_HEIGHT});
    rect.SetAnchoredPosition({Theme::STEP, -Theme::STEP});
    Ref<SceneObject> label = ThemeParts::Text(tag, "Ad", Theme::TEXT_SMALL, Theme::OnColour());
    ThemeParts::Rect(label).Stretch();
    UiText& text = *label->GetComponent<UiText>();
    text.SetAlignment({0.5f, 0.5f});
    text.SetWrap(false);
}

/// The cream card with the picture `pictureHeight` tall on top, as wide as the card leaves.
NativeAdCell::Face PlainFace(float width, float pictureHeight)
{
    return [width, pictureHeight](Ref<SceneObject> card) {
        ThemeParts::Fill(*card, Theme::Panel(), Theme::Cream());
        auto& stack = card->AddComponent<VerticalLayout>();
        stack.SetPadding(Padding::All(INSET));
        stack.SetSpacing(Theme::STEP / 2);
        stack.SetForceExpand(Axis::Horizontal, true);

        Ref<SceneObject> frame = ThemeParts::Element("Frame", card);
        // The stack's padding takes one INSET on each side, so a card 40 steps wide leaves a frame
        // 38 steps wide.
        frame->AddComponent<LayoutSize>().SetPreferred({width - 2 * INSET, pictureHeight});
        ThemeParts::Fill(*frame, Theme::Panel(), Theme::CreamDark()).SetRaycastTarget(false);
        Ref<SceneObject> picture = ThemeParts::Element("Picture", frame);
        ThemeParts::Rect(picture).Stretch();
        UiImage& image = ThemeParts::Fill(*picture, Sprite{}, glm::vec4(1.0f));
        // With the aspect not kept, the picture is stretched over the whole frame, whatever its
        // proportions.
        image.SetPreserveAspect(false);
        image.SetRaycastTarget(false);
        AdTag(frame);
        return Ref<UiImage>(image);
    };
}

} // namespace

Ref<SceneObject> NativeAdCell::Build(Ref<SceneObject> parent, glm::vec2 size, float pictureHeight)
{
    Ref<SceneObject> cell = Build(parent, PlainFace(size.x, pictureHeight), false);
    // The other overload has already added the `LayoutSize`, so only its size is set here; the
    // cell stays out of the layout until it is filled.
    cell->GetComponent<LayoutSize>()->SetPreferred(size);
    return cell;
}

Ref<SceneObject> NativeAdCell::Build(Ref<SceneObject> parent, const Face& face, bool wrapHeadline)
{
    Ref<SceneObject> cell = ThemeParts::Element("Ad cell", parent);
    cell->AddComponent<LayoutSize>().SetIgnoreLayout(true);
    // The stream sits on the cell, not on the card, because the card is switched off below while
    // the stream must still be queued and filled.
    auto& stream = cell->AddComponent<NativeStream>();
    Ref<SceneObject> card = ThemeParts::Element("Card", cell);
    ThemeParts::Rect(card).Stretch();
    stream.image = face(card);

    Ref<SceneObject> headline = ThemeParts::Text(card, "", Theme::TEXT_BODY, Theme::Ink());
    headline->SetName("Headline");
    UiText& title = *headline->GetComponent<UiText>();
    title.SetWrap(wrapHeadline);
    stream.title = Ref<UiText>(title);
    Ref<SceneObject> action =
        ThemeParts::ThickButton(card, Primary("", [ref = Ref<NativeStream>(stream)] {
                                    if (NativeStream* s = ref.Get()) {
                                        s->OnClick();
                                    }
                                }));
    action->SetName("Call to action");
    stream.ctaButton = Ref<Button>(action->GetComponent<Button>());
    stream.ctaText = Ref<UiText>(action->GetComponentInChildren<UiText>());
    card->SetActive(false);
    // Runs after every fill, so also when a new ad replaces an old one; repeating both steps
    // changes nothing.
    stream.onFilled = [card, cell] {
        if (card) {
            card->SetActive(true);
        }
        if (cell) {
            cell->GetComponent<LayoutSize>()->SetIgnoreLayout(false);
        }
    };
    return cell;
}

} // namespace palomir
