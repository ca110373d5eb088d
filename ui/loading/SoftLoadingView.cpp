// The look of the soft loading indicator.

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/loading/SoftLoading.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

constexpr float PILL_HEIGHT = 7 * Theme::STEP;
// The gap between the pill and the bottom edge of the screen.
constexpr float PILL_LIFT = 4 * Theme::STEP;
constexpr float SPINNER_SIZE = 4 * Theme::STEP;
/// The glyph stays inside its square as it turns.
constexpr float SPINNER_GLYPH = 3 * Theme::STEP;

} // namespace

// Builds the canvas, the pill and its two children, then adds the component and hands it the parts
// it drives.
Ref<SoftLoading> SoftLoading::Create()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("SoftLoading", OverlayOrder::SOFT_LOADING);
    auto& group = canvas->AddComponent<FadeGroup>();
    // It never takes the pointer: the screen under it stays usable.
    group.SetBlocksPointer(false);

    const Ref<SceneObject> pill = ThemeParts::Element("Busy", canvas);
    auto& rect = *pill->GetComponent<UiRect>();
    // Anchor and pivot are both the middle of the bottom edge, so the pill widens equally to both
    // sides as its message grows.
    rect.SetAnchorPoint({0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, PILL_LIFT});
    ThemeParts::Fill(*pill, Theme::Pill(), Theme::Cream()).SetRaycastTarget(false);
    auto& row = pill->AddComponent<HorizontalLayout>();
    row.SetPadding({Theme::PADDING, Theme::PADDING, 0, 0});
    row.SetSpacing(Theme::STEP);
    row.SetChildAlignment({0.5f, 0.5f});
    pill->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, PILL_HEIGHT);
    // The pill has no fixed width: it follows the spinner and the message, while the preferred
    // height is the one set just above.
    auto& fit = pill->AddComponent<ContentFitter>();
    fit.SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    fit.SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);

    const Ref<SceneObject> spinner =
        ThemeParts::Text(pill, Icons::SPINNER, SPINNER_GLYPH, Theme::Role(ButtonRole::Secondary));
    spinner->SetName("Spinner");
    auto& icon = *spinner->GetComponent<UiText>();
    icon.SetWrap(false);
    icon.SetAlignment({0.5f, 0.5f});
    spinner->AddComponent<LayoutSize>().SetPreferred({SPINNER_SIZE, SPINNER_SIZE});
    const Ref<SceneObject> message = ThemeParts::Text(pill, "", Theme::TEXT_BODY, Theme::Ink());
    message->SetName("Message");
    // Without wrapping, a long message widens the pill instead of breaking into a second line.
    message->GetComponent<UiText>()->SetWrap(false);

    // OnAwake touches only the entry list, so the references may be set after the component is
    // added; OnStart already reads canvasGroup.
    auto& indicator = canvas->AddComponent<SoftLoading>();
    indicator.canvasGroup = Ref<FadeGroup>(group);
    indicator.messageText = Ref<UiText>(*message->GetComponent<UiText>());
    indicator.loadingImage = spinner;
    return Ref<SoftLoading>(indicator);
}

} // namespace palomir
