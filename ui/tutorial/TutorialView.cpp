/*
 * Lays out the tutorial as a stack of steps in one window and connects their buttons to the flow
 * component placed on that window. Only the welcome step is left active; its button swaps it for
 * the placing step and calls `TutorialPlace`. The last step waits for `onDestroyBlock`. Button
 * closures hold Refs, so a tap after the flow is gone does nothing.
 */
#include "ui/tutorial/TutorialView.h"

#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/ThemeParts.h"
#include "ui/tutorial/MainTutorialFlow.h"

namespace palomir {
namespace {

constexpr float WIDTH = 56 * Theme::STEP;
constexpr float MARGIN = 3 * Theme::STEP;

/// One step: a heading, a line of help and its buttons. Skip keeps one place on every step,
/// at the start, so that a tap meant for the step's own button never skips the tutorial.
Ref<SceneObject> Step(Ref<SceneObject> parent, const std::string& name, const std::string& text,
                      const std::vector<ButtonSpec>& leading,
                      const std::vector<ButtonSpec>& trailing)
{
    Ref<SceneObject> step = ThemeParts::Element(name, parent);
    Column column(step);
    column.Heading(name);
    column.Label(text);
    column.Buttons(leading, trailing);
    return step;
}

} // namespace

Ref<MainTutorialFlow> TutorialView::Build(Ref<SceneObject> root)
{
    // Filled by the callback given to `Panel`, and needed by `flow.steps` and each `Step` call
    // below.
    Ref<SceneObject> steps;
    // In the top left corner: the middle belongs to the guide box and the block.
    Ref<SceneObject> body = Panel(root, "", {0.0f, 1.0f}, {MARGIN, -MARGIN}, {WIDTH, 0.0f},
                                  [&](Column& column) { steps = column.Object(); });
    // The panel call returns the body, so the window is found as the owner of the `ContentFitter`
    // at or above it.
    SceneObject& window = body->GetComponentInParent<ContentFitter>()->Owner();
    window.SetName("Tutorial");
    window.AddComponent<FadeGroup>();
    auto& flow = window.AddComponent<MainTutorialFlow>();
    const Ref<MainTutorialFlow> ref(flow);
    // Turns a method of the flow into a button action that looks the flow up again at each tap.
    auto call = [ref](void (MainTutorialFlow::*method)()) {
        return [ref, method] {
            if (MainTutorialFlow* f = ref.Get()) {
                (f->*method)();
            }
        };
    };
    flow.steps = steps;
    Step(steps, "Welcome!", "This is your own world. Let's learn to place and break a block.",
         {Secondary("Skip", call(&MainTutorialFlow::Skip))}, {Primary("Let's go", [ref] {
             MainTutorialFlow* f = ref.Get();
             if (!f) {
                 return;
             }
             // Child 0 is the welcome only because it is built first; a step added before it would
             // be hidden instead.
             f->steps->Child(0).SetActive(false);
             f->placeStep->SetActive(true);
             f->TutorialPlace();
         })});
    flow.placeStep = Step(steps, "Place a block", "Tap the glowing box in front of you.",
                          {Secondary("Skip", call(&MainTutorialFlow::Skip))}, {});
    flow.destroyStep =
        Step(steps, "Break it",
             "Now hold your finger, or the mouse button, on the stone until it breaks.",
             {Secondary("Skip", call(&MainTutorialFlow::Skip))}, {});
    const Ref<SceneObject> done =
        Step(steps, "Well done!",
             "You are a builder now. Press E or the box button for more blocks, and make "
             "something great.",
             {}, {Primary("Finish", call(&MainTutorialFlow::Finish))});
    // The steps are hidden only once built, which leaves the welcome showing.
    flow.placeStep->SetActive(false);
    flow.destroyStep->SetActive(false);
    done->SetActive(false);
    flow.onDestroyBlock.Subscribe(flow, [done] {
        if (SceneObject* d = done.Get()) {
            d->SetActive(true);
        }
    });
    return ref;
}

} // namespace palomir
