// The tooltip slots: thick buttons stacked at the right edge of the HUD.
#include "ui/tooltip/TooltipController.h"

#include "platform/Ui.h"
#include "ui/theme/ThemeParts.h"
#include "ui/tooltip/TooltipItem.h"

namespace palomir {

namespace {

/// Over the HUD's own controls.
constexpr int TOOLTIP_SORT_ORDER = 20;
// A scan fills no more than the smaller of this count and maxItemShow, so showing more offers
// means raising both.
constexpr int SLOTS = 3;
constexpr float SLOT_WIDTH = 26 * Theme::STEP;
constexpr float RIGHT_MARGIN = 14 * Theme::STEP;

} // namespace

// Builds canvas, column and buttons, and puts the controller on the canvas itself, so the slots
// live beneath it.
Ref<TooltipController> TooltipController::Build()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Tooltips", TOOLTIP_SORT_ORDER);
    Ref<SceneObject> stack = ThemeParts::Element("Tooltip slots", canvas);
    auto& rect = *stack->GetComponent<UiRect>();
    rect.SetAnchorPoint({1.0f, 0.5f});
    rect.SetAnchoredPosition({-RIGHT_MARGIN, 0});
    // The height of zero is a placeholder: the fitter below sets it from the column's preferred
    // height.
    rect.SetSizeDelta({SLOT_WIDTH, 0});
    auto& column = stack->AddComponent<VerticalLayout>();
    column.SetSpacing(Theme::STEP);
    column.SetForceExpand(Axis::Horizontal, true);
    stack->AddComponent<ContentFitter>().SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    auto& controller = canvas->AddComponent<TooltipController>();
    for (int i = 0; i < SLOTS; ++i) {
        Ref<SceneObject> button =
            ThemeParts::ThickButton(stack, {"", ButtonRole::Primary, {}, " "});
        button->SetName("Tooltip");
        auto& item = button->AddComponent<TooltipItem>();
        SceneObject* face = button->FindChild("Face");
        std::vector<UiText*> texts;
        face->GetComponentsInChildren(texts, true);
        // Relies on the face holding the icon's text before the label's. With a single text both
        // references would name it, and SetProvider, which writes the icon last, would overwrite
        // the label.
        item.iconText = Ref<UiText>(texts.front());
        item.label = Ref<UiText>(texts.back());
        button->GetComponent<Button>()->OnClick().Subscribe(item, [ref = Ref<TooltipItem>(item)] {
            if (ref) {
                ref->OnClick();
            }
        });
        // Scans fill from slot 0, so this button carries the nearest provider's first action.
        if (i == 0) {
            // A desktop player reaches the nearest offer with Enter.
            button->AddComponent<KeyBinding>().SetKey(Key::Enter);
        }
        // Items are added in the column's order, so slot numbers match positions in the stack.
        controller.items.emplace_back(item);
        button->SetActive(false);
    }
    return Ref<TooltipController>(controller);
}

} // namespace palomir
