/*
 * Assembles the run timer's HUD row, its reset dialog and the checkpoint flag, and hands their
 * behaviour to TimerVisualize and CheckpointFlag. The timer component is created before the button
 * and dialog, because their callbacks capture a Ref to it. Those callbacks test the Ref first, as
 * the timer may be gone by the time of a click.
 */
#include "community/timer/TimerView.h"

#include "blocklogic/decoration/DecorationModels.h"
#include "community/timer/CheckpointFlag.h"
#include "community/timer/TimerVisualize.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

/// Below the gift counter, at the HUD's left edge.
constexpr glm::vec2 CORNER_OFFSET{2 * Theme::STEP, -26 * Theme::STEP};

} // namespace

Ref<TimerVisualize> TimerView::Build(Ref<SceneObject> hud)
{
    Ref<SceneObject> holder = ThemeParts::Element("RunTimer", hud);
    auto& rect = *holder->GetComponent<UiRect>();
    // Anchor and pivot are both the top left corner, so the offset runs from the HUD's corner to
    // the row's own, with negative y going down.
    rect.SetAnchorPoint({0.0f, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    rect.SetAnchoredPosition(CORNER_OFFSET);
    auto& row = holder->AddComponent<HorizontalLayout>();
    row.SetSpacing(Theme::GAP);
    row.SetChildAlignment({0.0f, 0.5f});
    holder->AddComponent<ContentFitter>().SetFit(Axis::Horizontal, ContentFitter::Fit::Preferred);
    holder->GetComponent<ContentFitter>()->SetFit(Axis::Vertical, ContentFitter::Fit::Preferred);
    Ref<SceneObject> chip = ThemeParts::Chip(holder, Emoji::STOPWATCH, "00:00");
    chip->SetName("Run time");
    auto& timer = holder->AddComponent<TimerVisualize>();
    const Ref<TimerVisualize> ref(timer);
    // The label is found by the chip's starting text, so the two "00:00" literals must change
    // together. If the lookup fails, `timerText` stays empty and the timer skips its text updates.
    if (SceneObject* number = chip->FindChild("00:00")) {
        timer.timerText = Ref<UiText>(number->GetComponent<UiText>());
    }
    Ref<SceneObject> reset =
        ThemeParts::IconButton(holder, Icons::ROTATE, ButtonRole::Secondary, [ref] {
            if (ref) {
                ref->ShowPopupReset();
            }
        });
    reset->SetName("Restart run");

    // The dialog's parent is the HUD, not the row, so it takes no part in the row's layout and
    // does not vanish with the holder. Its buttons need no closing step here, because both timer
    // methods hide the popup themselves.
    timer.resetPopup = Dialog(hud, "Start again?", [&](Column& body) {
        body.Label("Go back to the course's restart platform and keep your time running, or "
                   "return to the spawn point and start a new run.",
                   {.centred = true});
        body.Buttons({Secondary("Spawn point",
                                [ref] {
                                    if (ref) {
                                        ref->BackToSpawn();
                                    }
                                }),
                      Primary("Last checkpoint", [ref] {
                          if (ref) {
                              ref->BackToLastCheckPoint();
                          }
                      })});
    });
    // The dialog starts hidden until ShowPopupReset shows it.
    timer.resetPopup->Owner().SetActive(false);
    return ref;
}

Ref<CheckpointFlag> TimerView::BuildFlag()
{
    // No position is set here; CheckpointFlag places the object itself once the world is ready.
    Ref<SceneObject> flag = SceneObject::Instantiate(DecorationModels::Flag());
    flag->SetName("CheckpointFlag");
    return Ref<CheckpointFlag>(flag->AddComponent<CheckpointFlag>());
}

} // namespace palomir
