/*
 * Builds the tracker's panel under the HUD and hands its labels, bar and container to the tracker.
 * The tracker component goes on a separate holder, so that hiding the panel does not switch off
 * the component that has to show it again. The panel starts hidden; UpdateTarget shows it when a
 * ghost is in reach.
 */
#include "blueprints/reward/BlueprintProgressTrackerView.h"

#include "blueprints/reward/BlueprintProgressTracker.h"
#include "platform/Ui.h"
#include "ui/currency/CurrencyItem.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

constexpr float MARGIN = 3 * Theme::STEP;
constexpr float WIDTH = 40 * Theme::STEP;
constexpr float BAR_HEIGHT = 2 * Theme::STEP;

} // namespace

Ref<BlueprintProgressTracker> BlueprintProgressTrackerView::Build(Ref<SceneObject> hud)
{
    Ref<SceneObject> holder = ThemeParts::Element("BlueprintTracker", hud);
    auto& tracker = holder->AddComponent<BlueprintProgressTracker>();
    const Ref<BlueprintProgressTracker> ref(tracker);
    // Turns a tracker method into a button handler. The handler keeps a Ref and tests it on each
    // press, so a press after the tracker has gone does nothing.
    const auto call = [ref](void (BlueprintProgressTracker::*method)()) {
        return [ref, method] {
            if (BlueprintProgressTracker* t = ref.Get()) {
                (t->*method)();
            }
        };
    };
    tracker.container = Panel(hud, "", {0, 1}, {MARGIN, -MARGIN}, {WIDTH, 0}, [&](Column& body) {
        tracker.blueprintNameTxt = body.Heading("");
        // The bar: a darker track with a green fill that grows from the left.
        Ref<SceneObject> track = ThemeParts::Element("ProgressTrack", body.Object());
        ThemeParts::Fill(*track, Theme::Pill(), Theme::CreamDark());
        track->AddComponent<LayoutSize>().SetPreferred(Axis::Vertical, BAR_HEIGHT);
        Ref<SceneObject> fill = ThemeParts::Element("ProgressFill", track);
        tracker.progressBar =
            Ref<UiImage>(ThemeParts::Fill(*fill, Theme::Pill(), Theme::Role(ButtonRole::Primary)));
        auto& rect = *fill->GetComponent<UiRect>();
        // Both anchors start at x = 0 and the size adds nothing, so the fill has no width until
        // progress is set.
        rect.SetAnchors({0, 0}, {0, 1});
        rect.SetSizeDelta({0, 0});
        body.Row([&](Row& row) {
            tracker.progressTxt = row.Label("0/0");
            row.Spring();
            tracker.blockleftTxt = row.Chip(CurrencyItem::Of(Currency::Coin).currencyIcon, "0");
        });
        body.Row([&](Row& row) {
            row.Button({"Finish", ButtonRole::Cost, call(&BlueprintProgressTracker::FinishAll),
                        Icons::BUILD});
            row.Spring();
            row.IconButton(Icons::DELETE, ButtonRole::Danger,
                           call(&BlueprintProgressTracker::Cancel));
        });
    });
    // What shows and hides is the whole panel: the body's ancestor right under the HUD.
    SceneObject* panel = tracker.container.Get();
    // With HUD, panel and body nested in that order, the climb starts at the body, moves to the
    // panel and stops there because its parent is the HUD. Hiding the body alone would leave the
    // frame on screen.
    while (panel && panel->Parent() && panel->Parent() != hud.Get()) {
        panel = panel->Parent();
    }
    if (panel) {
        tracker.container = Ref<SceneObject>(*panel);
    }
    tracker.container->SetActive(false);
    return ref;
}

} // namespace palomir
