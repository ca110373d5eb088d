/*
 * Builds the shared pieces of shop screens as ready-made scene objects. Each builder hangs its
 * elements under the row or parent it is given, sizes them through the layout, and hands back the
 * part the caller will change later. Decorative images give up their raycasts, so pointer events
 * go to the controls and the preview stage instead.
 */
#include "metagame/screens/ShopParts.h"

#include "metagame/buttons/InterButton.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float CHOSEN_LIGHTNESS = 0.45f;

} // namespace

Ref<UiText> ShopParts::FixedLabel(Row& row, float width)
{
    Ref<UiText> label = row.Label("");
    ThemeParts::Size(label->Owner()).SetPreferred(Axis::Horizontal, width);
    return label;
}

Ref<UiImage> ShopParts::ProgressBar(Ref<SceneObject> parent, glm::vec2 size, ButtonRole fill)
{
    Ref<SceneObject> track = ThemeParts::Element("Bar", parent);
    track->AddComponent<LayoutSize>().SetPreferred(size);
    ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark()).SetRaycastTarget(false);
    Ref<SceneObject> bar = ThemeParts::Element("Fill", track);
    auto& rect = *bar->GetComponent<UiRect>();
    // Both anchors sit on the left edge, so the fill has no width yet. With zero offsets, moving
    // the right anchor to 0.4 fills 40% of the track.
    rect.SetAnchors({0, 0}, {0, 1});
    rect.SetOffsets({0, 0}, {0, 0});
    UiImage& image = ThemeParts::Fill(*bar, Theme::Pill(), Theme::Role(fill));
    image.SetRaycastTarget(false);
    return Ref<UiImage>(image);
}

void ShopParts::ListRow(Ref<SceneObject> container, float height,
                        const std::function<void(Row&, Ref<SceneObject>)>& fill)
{
    Column(container).ListRow([&](Row& row) {
        ThemeParts::Size(*row.Object()).SetPreferred(Axis::Vertical, height);
        Ref<SceneObject> frame = ThemeParts::Element("Chosen", row.Object());
        frame->GetComponent<UiRect>()->Stretch();
        // The frame covers the whole row, so the layout must skip it or it would take a place
        // beside the row's pieces.
        frame->AddComponent<LayoutSize>().SetIgnoreLayout(true);
        ThemeParts::Fill(*frame, Theme::Pill(),
                         Theme::Lighter(Theme::Role(ButtonRole::Secondary), CHOSEN_LIGHTNESS))
            .SetRaycastTarget(false);
        frame->SetActive(false);
        fill(row, frame);
    });
}

Ref<UiImage> ShopParts::Preview(Ref<SceneObject> parent, const std::string& name, glm::vec2 size,
                                Component& owner, std::function<void(glm::vec2)> onDrag)
{
    Ref<SceneObject> stage = ThemeParts::Element(name, parent);
    stage->AddComponent<LayoutSize>().SetPreferred(size);
    // The stage keeps its raycasts and the picture gives them up, so drags reach the PointerEvents
    // on the stage.
    ThemeParts::Fill(*stage, Theme::Panel(), Theme::CreamDark());
    Ref<SceneObject> picture = ThemeParts::Element("Picture", stage);
    picture->GetComponent<UiRect>()->Stretch();
    auto& image = picture->AddComponent<UiImage>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    stage->AddComponent<PointerEvents>().OnDrag().Subscribe(
        owner, [onDrag = std::move(onDrag)](const PointerEvent& e) { onDrag(e.delta); });
    return Ref<UiImage>(image);
}

void ShopParts::CloseOffersAnInterstitial(const Popup& popup)
{
    // A popup without a "Close" child is left as it is.
    if (SceneObject* close = popup.Owner().FindChild("Close")) {
        close->AddComponent<InterButton>();
    }
}

} // namespace palomir
