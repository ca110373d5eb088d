/*
 * Runs the connectivity check when the popup's component is created and turns each result into one
 * of two outcomes: the canvas fades out and is switched off, or a panel appears whose button
 * starts the check again. The first check and every retry take the same path, from Retry through
 * the asynchronous probe to OnResult. Success is kept in a flag outside the object, which OnCreate
 * clears and OnResult sets. Create has to wire the fields while the canvas is inactive, because
 * activating it starts the sequence.
 */
#include "storage/startup/ConnectionValidatePopup.h"

#include "foundation/commons/Commons.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

/// In front of the loading panel, so that its button can be pressed.
constexpr int POPUP_ORDER = OverlayOrder::LOADING_PANEL + 10;
constexpr float PANEL_WIDTH = 60 * Theme::STEP;
/// Above the loading card, which sits low on the screen.
constexpr float PANEL_HEIGHT_SHARE = 0.62f;

// One flag for the whole process, handed out by reference so that callers can both read and write
// it. It outlives the popup, so the answer stays available after the canvas is gone.
bool& Reached()
{
    static bool reached = false;
    return reached;
}

void StopSafetyTimer()
{
    if (const Ref<LoadingPanel> panel = LoadingPanel::Instance()) {
        panel->StopForceUnlock();
    }
}

} // namespace

Ref<ConnectionValidatePopup> ConnectionValidatePopup::Create()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("ConnectionValidatePopup", POPUP_ORDER);
    auto& group = canvas->AddComponent<FadeGroup>();
    group.SetAlpha(0.0f);
    const Ref<SceneObject> fail = ThemeParts::Element("FailPanel", canvas);
    fail->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*fail, Sprite{}, Theme::Dimmer());
    // The button's callback is built before the component exists, so it captures this shared slot,
    // which is filled in further down. The popup is looked up at press time, and a press that
    // finds none does nothing.
    auto holder = std::make_shared<Ref<ConnectionValidatePopup>>();
    Panel(fail, "No connection", {0.5f, PANEL_HEIGHT_SHARE}, {0.0f, 0.0f}, {PANEL_WIDTH, 0.0f},
          [&](Column& body) {
              body.Label("\xF0\x9F\x93\xA1", {.centred = true, .size = Theme::TEXT_HEADLINE});
              body.Label("Palomir could not reach its server.", {.centred = true});
              body.Label("Check your connection, then try again.", {.soft = true, .centred = true});
              body.Buttons({Primary("Retry", [holder] {
                  if (ConnectionValidatePopup* popup = holder->Get()) {
                      popup->Retry();
                  }
              })});
          });
    fail->SetActive(false);
    // The fields are set before the component's creation, which runs the first check.
    canvas->SetActive(false);
    auto& popup = canvas->AddComponent<ConnectionValidatePopup>();
    popup.canvasGroup = Ref<FadeGroup>(group);
    popup.failPanel = fail;
    *holder = Ref<ConnectionValidatePopup>(popup);
    canvas->SetActive(true);
    return *holder;
}

bool ConnectionValidatePopup::IsReachedInternet()
{
    return Reached();
}

bool ConnectionValidatePopup::IsFailPanelShown() const
{
    // The panel's own active flag stays true when an object above it is switched off, so the
    // owner's state in the hierarchy is tested too.
    return failPanel && failPanel->ActiveSelf() && Owner().ActiveInHierarchy();
}

void ConnectionValidatePopup::OnCreate()
{
    // A new popup must prove the connection again, even if an earlier one in the same process
    // succeeded.
    Reached() = false;
    if (FadeGroup* group = canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
    Retry();
}

void ConnectionValidatePopup::Retry()
{
    if (failPanel) {
        failPanel->SetActive(false);
    }
    Commons::CheckInternetConnection(*this, [this](bool reached) { OnResult(reached); });
}

void ConnectionValidatePopup::OnResult(bool reached)
{
    StopSafetyTimer();
    FadeGroup* group = canvasGroup.Get();
    if (reached) {
        // Set before the fade starts, so IsReady already returns true during the half second in
        // which the canvas is still fading.
        Reached() = true;
        if (!group) {
            Owner().SetActive(false);
            return;
        }
        Tween::Fade(*group, 0.0f, FADE_SECONDS)
            .OnComplete([self = Ref<ConnectionValidatePopup>(this)] {
                // The popup may be gone by the time the tween completes, hence the lookup through
                // the Ref.
                if (ConnectionValidatePopup* popup = self.Get()) {
                    popup->Owner().SetActive(false);
                }
            });
        return;
    }
    // The flag stays false here, so the start condition remains unmet until a retry succeeds.
    // Retry leaves the alpha alone, so after a second failure the panel reappears on a group that
    // has already faded in.
    if (group) {
        Tween::Fade(*group, 1.0f, FADE_SECONDS);
    }
    if (failPanel) {
        failPanel->SetActive(true);
    }
    StopSafetyTimer();
}

} // namespace palomir
