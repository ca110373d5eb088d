// The reward overlay's screen: a title, the rewards in a row of cards and a button to close.
#include "ui/reward/ReceiveOverlayController.h"

#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/popups/GlobalUI.h"
#include "ui/reward/ReceiveRewardItem.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

constexpr glm::vec2 CARD_SIZE{16 * Theme::STEP, 17 * Theme::STEP};
constexpr float REWARD_ICON = 7 * Theme::STEP;

// Builds an empty card: an icon text above an amount text, both centred. The ReceiveRewardItem
// added at the end holds references to the two texts, and the card stays blank until SetReward
// fills them. Show calls this through rewardItemTemplate, once for each reward.
Ref<SceneObject> RewardCard(Ref<SceneObject> parent)
{
    Ref<SceneObject> card = ThemeParts::Element("Reward", parent);
    card->AddComponent<LayoutSize>().SetPreferred(CARD_SIZE);
    ThemeParts::Fill(*card, Theme::Panel(), Theme::CreamDark());
    auto& stack = card->AddComponent<VerticalLayout>();
    stack.SetChildAlignment({0.5f, 0.5f});
    stack.SetPadding(Padding::All(Theme::STEP));
    stack.SetSpacing(Theme::STEP);
    Ref<SceneObject> icon = ThemeParts::Text(card, "", REWARD_ICON, Theme::Ink());
    auto& iconText = *icon->GetComponent<UiText>();
    iconText.SetAlignment({0.5f, 0.5f});
    iconText.SetWrap(false);
    Ref<SceneObject> amount = ThemeParts::Text(card, "", Theme::TEXT_TITLE, Theme::Ink());
    auto& amountText = *amount->GetComponent<UiText>();
    amountText.SetAlignment({0.5f, 0.5f});
    amountText.SetWrap(false);
    auto& item = card->AddComponent<ReceiveRewardItem>();
    item.rewardImage = Ref<UiText>(iconText);
    item.rewardText = Ref<UiText>(amountText);
    return card;
}

} // namespace

// Assembles the overlay in a fixed order: the dialog first, then the controller on the dialog's
// object, then its references, and at last Init and the registry. The result is hidden, and Show
// brings it up.
Ref<ReceiveOverlayController> ReceiveOverlayController::Build()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Rewards", OverlayOrder::POPUPS);
    canvas->KeepAcrossScenes();
    // Filled inside the body function and used below, after Dialog has returned.
    Ref<SceneObject> row;
    const Ref<Popup> popup = Dialog(canvas, "You got", [&](Column& body) {
        row = ThemeParts::Element("Rewards", body.Object());
        auto& layout = row->AddComponent<HorizontalLayout>();
        layout.SetSpacing(2 * Theme::STEP);
        layout.SetChildAlignment({0.5f, 0.5f});
        body.Buttons({Primary("Collect", [] {
            // Looked up when pressed, because the controller does not exist yet while this button
            // is being built.
            if (const Ref<ReceiveOverlayController> overlay = Instance()) {
                overlay->Hide();
            }
        })});
    });
    SceneObject& object = popup->Owner();
    object.SetName(POPUP_NAME);
    // The overlay fades itself; the popup's own close button closes it the same way.
    popup->SetEnabled(false);
    if (SceneObject* close = object.FindChild("Close")) {
        // The handlers already on the button go first, so that a press starts the overlay's fade
        // and nothing else from before.
        close->GetComponent<Button>()->OnClick().Clear();
        close->GetComponent<Button>()->OnClick().Subscribe([] {
            if (const Ref<ReceiveOverlayController> overlay = Instance()) {
                overlay->Hide();
            }
        });
    }
    // Sits on the dialog object itself, so the controller's Owner is the object that Show
    // activates and Hide deactivates.
    auto& overlay = object.AddComponent<ReceiveOverlayController>();
    overlay.rewardContainer = row;
    overlay.rewardItemTemplate = RewardCard;
    // The dialog's own fade group, so the whole dialog fades as one.
    overlay.canvasGroup = Ref<FadeGroup>(object.GetComponent<FadeGroup>());
    object.SetActive(false);
    // Called directly so that Instance works even when no registry exists. A second Init from the
    // registry does no harm: it stores the same reference again.
    overlay.Init();
    if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
        registry->Register(POPUP_NAME, Ref<SceneObject>(object));
    }
    return Ref<ReceiveOverlayController>(overlay);
}

} // namespace palomir
