// The look of the toast stack.

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/notice/NoticeMessage.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

constexpr float STACK_WIDTH = 70 * Theme::STEP;
constexpr float STACK_TOP = 12 * Theme::STEP;
constexpr float TOAST_HEIGHT = 7 * Theme::STEP;

// Builds one toast: an outer object whose height the stack lays out, and a pill inside it that
// holds the text. NoticeMessage gets references to the parts that Init and Hide change later.
void BuildToast(SceneObject& toast)
{
    const Ref<SceneObject> self(&toast);
    toast.AddComponent<UiRect>();
    auto& fade = toast.AddComponent<FadeGroup>();
    fade.SetBlocksPointer(false);
    auto& size = toast.AddComponent<LayoutSize>();
    size.SetPreferred(Axis::Vertical, TOAST_HEIGHT);
    // Hide shrinks only the outer height while the pill keeps its size; clipping cuts the pill off
    // as the gap closes.
    toast.AddComponent<ClipRect>();
    const Ref<SceneObject> pill = ThemeParts::Element("Pill", self);
    auto& pillRect = *pill->GetComponent<UiRect>();
    // Stretched across the width and fixed to the top edge, so the pill's height is its own and
    // does not follow the outer object.
    pillRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    pillRect.SetPivot({0.5f, 1.0f});
    // The pill is shorter than its slot by one GAP, which becomes the space below each toast.
    pillRect.SetSizeDelta({0.0f, TOAST_HEIGHT - Theme::GAP});
    ThemeParts::Fill(*pill, Theme::Pill(), Theme::Cream());
    const Ref<SceneObject> text = ThemeParts::Text(pill, "", Theme::TEXT_BODY, Theme::Ink());
    text->GetComponent<UiRect>()->Stretch(Theme::STEP);
    auto& label = *text->GetComponent<UiText>();
    label.SetAlignment({0.5f, 0.5f});
    // Without wrapping, lines come only from newlines, which is what Init counts to set the
    // height.
    label.SetWrap(false);
    // Whatever a caller passes is shown as it is.
    label.SetRichText(false);
    auto& notice = toast.AddComponent<NoticeMessage>();
    notice.message = Ref<UiText>(label);
    notice.fade = Ref<FadeGroup>(fade);
    notice.height = Ref<LayoutSize>(size);
}

} // namespace

Ref<StackedNoticeController> StackedNoticeController::Create()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Notices", OverlayOrder::NOTICES);
    // Toasts lie over other screens, so they must let pointer input through.
    canvas->AddComponent<FadeGroup>().SetBlocksPointer(false);
    const Ref<SceneObject> stack = ThemeParts::Element("Stack", canvas);
    auto& rect = *stack->GetComponent<UiRect>();
    rect.SetAnchorPoint({0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -STACK_TOP});
    rect.SetSizeDelta({STACK_WIDTH, 0.0f});
    auto& column = stack->AddComponent<VerticalLayout>();
    column.SetForceExpand(Axis::Horizontal, true);
    // Each toast keeps its own preferred height, which the shrinking in Hide relies on to pull up
    // the toasts below.
    column.SetForceExpand(Axis::Vertical, false);
    stack->AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);

    auto& controller = canvas->AddComponent<StackedNoticeController>();
    // PushMessage does nothing until both the container and the template are set.
    controller.container = stack;
    controller.toastTemplate = BuildToast;
    return Ref<StackedNoticeController>(controller);
}

} // namespace palomir
