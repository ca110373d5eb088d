/*
 * Builds the two visible parts of the fall rescue, an offer dialog and a countdown panel, and
 * connects them to a FallingSupport component through showOffer and showCountdown. The component
 * sits on a holder that stays active while the parts below it are switched on and off, so it is
 * not disabled along with them. The callbacks check their references first and do nothing once the
 * widgets are gone.
 */
#include "ui/hud/FallingSupportView.h"

#include "actors/player/FallingSupport.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {
namespace {

constexpr float COUNTDOWN_WIDTH = 40 * Theme::STEP;
constexpr float BAR_HEIGHT = 2 * Theme::STEP;
constexpr float TOP_MARGIN = 12 * Theme::STEP;

} // namespace

Ref<FallingSupport> FallingSupportView::Build(Ref<SceneObject> root)
{
    Ref<SceneObject> holder = ThemeParts::Element("FallingSupport", root);
    holder->GetComponent<UiRect>()->Stretch();
    auto& support = holder->AddComponent<FallingSupport>();
    Ref<FallingSupport> ref(support);

    // The analyzer loses the button handlers inside std::function and reports them as leaked.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    Ref<Popup> offer = Dialog(holder, "Falling fast!", [&](Column& body) {
        body.Label("Hold on! Watch a short video and fly to safety for 15 seconds.");
        body.Buttons({Secondary("Keep falling", support, &FallingSupport::Continue),
                      {"Fly to safety", ButtonRole::Primary,
                       detail::Bind(support, &FallingSupport::OpenSupport), Icons::ADVERT}});
    });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    // Closing the offer is declining it.
    offer->Owner().FindChild("Close")->GetComponent<Button>()->OnClick().Subscribe(support, [ref] {
        // Only an offer that still stands can be declined; closing the dialog after an answer must
        // not count as a second one.
        if (FallingSupport* s = ref.Get(); s && s->IsOffering()) {
            s->Continue();
        }
    });
    offer->Owner().SetActive(false);
    support.showOffer = [offer](bool on) {
        if (Popup* p = offer.Get()) {
            on ? p->Show() : p->Hide();
        }
    };

    Ref<UiText> seconds;
    Ref<SceneObject> bar;
    Ref<SceneObject> countdown = Panel(
        holder, "", {0.5f, 1.0f}, {0.0f, -TOP_MARGIN}, {COUNTDOWN_WIDTH, 0.0f}, [&](Column& body) {
            body.Row([&](Row& row) {
                row.Icon(Icons::FLY);
                seconds = row.Label("");
                seconds->Owner().SetName("Flight left");
            });
            Ref<SceneObject> track = ThemeParts::Element("Track", body.Object());
            track->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, BAR_HEIGHT);
            ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark());
            bar = ThemeParts::Element("Left", track);
            bar->GetComponent<UiRect>()->Stretch();
            auto& fill = ThemeParts::Fill(*bar, Sprite{}, Theme::Role(ButtonRole::Primary));
            // In this mode the bar keeps its full size and shows only the share given by
            // SetFillAmount.
            fill.SetMode(UiImage::Mode::Filled);
        });
    // The panel's frame is the object with the ContentFitter, found from the body that Panel
    // returned. Hiding the body alone would leave the frame on screen.
    Ref<SceneObject> panel(countdown->GetComponentInParent<ContentFitter>()->Owner());
    panel->SetActive(false);
    support.showCountdown = [panel, seconds, bar](float left, int shown) {
        SceneObject* p = panel.Get();
        if (!p) {
            return;
        }
        // A negative time means that no flight is running and hides the panel; exactly zero still
        // shows it, with an empty bar.
        p->SetActive(left >= 0.0f);
        if (left < 0.0f) {
            return;
        }
        if (UiText* text = seconds.Get()) {
            text->SetText(std::to_string(shown) + " s of flight left");
        }
        if (SceneObject* b = bar.Get()) {
            // The bar follows the exact time while the text shows the caller's whole seconds. With
            // half of RESCUE_SECONDS left the amount is 0.5.
            b->GetComponent<UiImage>()->SetFillAmount(left / FallingSupport::RESCUE_SECONDS);
        }
    };
    return ref;
}

} // namespace palomir
