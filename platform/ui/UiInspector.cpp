/*
 * Answers questions about the live UI by walking the object trees of the active screen canvases;
 * world canvases are left out. Find resolves a label to an element, IsShown decides whether its
 * centre is visible and uncovered, and Click joins the two before injecting pointer events. The
 * two fault lists use the same walk and measure in screen pixels through ScreenRect. No results
 * are kept between calls, so each answer describes the UI at that moment.
 */
#include "platform/ui/UiInspector.h"

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Window.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutSize.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

namespace palomir {
namespace {

// Rounding slack, in pixels, before two rectangles count as overlapping or leaving the window.
constexpr float SLACK = 1.0f;

// Visits a parent before its children, and children in index order. An inactive or destroyed
// object ends its whole branch, so visitors need not test for hidden ancestors inside the canvas.
// There is no early exit: a visitor that is done has to ignore the remaining calls, as the one in
// Find does.
template<class F>
void Walk(SceneObject& object, F&& visit)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    visit(object);
    for (int i = 0; i < object.ChildCount(); ++i) {
        Walk(object.Child(i), visit);
    }
}

template<class F>
void WalkCanvases(F&& visit)
{
    for (Canvas* canvas : Canvas::Active()) {
        if (canvas->Space() == CanvasSpace::Screen) {
            Walk(canvas->Owner(), visit);
        }
    }
}

// Boxes must overlap by more than SLACK on both axes. With one ending at 100, a neighbour starting
// at 99.5 merely touches, while one starting at 98 overlaps.
bool Overlap(const Box& a, const Box& b)
{
    return a.min.x + SLACK < b.max.x && b.min.x + SLACK < a.max.x && a.min.y + SLACK < b.max.y &&
           b.min.y + SLACK < a.max.y;
}

/// Whether an element is something the player reads or presses, for the layout checks.
bool IsControlOrText(const SceneObject& o)
{
    return o.GetComponent<Selectable>() || o.GetComponent<UiText>();
}

bool IgnoresLayout(const SceneObject& o)
{
    const auto* size = o.GetComponent<LayoutSize>();
    return size && size->IgnoreLayout();
}

// The search starts at the parent, so a control does not count as being inside itself.
bool InsideControl(const SceneObject& o)
{
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
        if (p->GetComponent<Selectable>()) {
            return true;
        }
    }
    return false;
}

// Only the nearest clipping ancestor is asked, and a box that is even partly cut counts as
// clipped. The intersection equals the box exactly when the box lies wholly within the clip.
bool Clipped(const SceneObject& o, Box box)
{
    // Content scrolled out of a clip rectangle is not a fault.
    for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
        if (p->GetComponent<ClipRect>()) {
            const Box clip = p->GetComponent<UiRect>()->ScreenBox();
            return box.Intersect(clip) != box;
        }
    }
    return false;
}

std::string Describe(const SceneObject& o)
{
    if (const auto* text = o.GetComponent<UiText>(); text && !text->Text().empty()) {
        return fmt::format("{} \"{}\"", o.Name(), text->Text());
    }
    return o.Name();
}

} // namespace

SceneObject* UiInspector::Find(std::string_view label)
{
    // A label may also stand on a page that is hidden now (a help page naming a block): the
    // one the player can see wins.
    SceneObject* first = nullptr;
    SceneObject* shown = nullptr;
    WalkCanvases([&](SceneObject& o) {
        if (shown) {
            return;
        }
        const auto* text = o.GetComponent<UiText>();
        if (o.Name() == label || (text && text->Text() == label)) {
            // A text inside a button stands for the button, so visibility and the click position
            // are judged on the control and not on its label.
            auto* control = o.GetComponentInParent<Selectable>();
            SceneObject* found = control ? &control->Owner() : &o;
            if (!first) {
                first = found;
            }
            if (IsShown(*found)) {
                shown = found;
            }
        }
    });
    // The result may be a hidden element, or null when nothing matches, which is why Click tests
    // both.
    return shown ? shown : first;
}

std::vector<glm::vec2> UiInspector::ShownControls()
{
    std::vector<glm::vec2> centres;
    WalkCanvases([&](SceneObject& o) {
        const auto* control = o.GetComponent<Selectable>();
        if (control && control->IsInteractable() && IsShown(o)) {
            centres.push_back(ScreenRect(o).Centre());
        }
    });
    return centres;
}

Box UiInspector::ScreenRect(const SceneObject& element)
{
    const auto* rect = element.GetComponent<UiRect>();
    return rect ? rect->ScreenBox() : Box{};
}

bool UiInspector::IsShown(const SceneObject& element)
{
    const auto* rect = element.GetComponent<UiRect>();
    if (!rect || !element.ActiveInHierarchy() || FadeGroup::AlphaAt(element) <= 0.0f) {
        return false;
    }
    const Box box = rect->ScreenBox();
    // Contains leaves out the upper edges: in a window 1920 wide, a centre at x = 0 is inside and
    // one at 1920 is not.
    const Box window{glm::vec2(0.0f), glm::vec2(Window::DrawableSize())};
    if (!window.Contains(box.Centre())) {
        return false;
    }
    // Uncovered: what is on top at its centre is the element, something on it, or something
    // it lies on (a label on its panel).
    const std::vector<UiHit> hits = UiEvents::Raycast(box.Centre());
    // With no hit at all, an element that takes no ray casts can still be visible, since it would
    // never be reported. One that does take them should have been hit at its own centre, so it
    // counts as not shown.
    if (hits.empty()) {
        return !element.GetComponent<Graphic>() ||
               !element.GetComponent<Graphic>()->RaycastTarget();
    }
    const SceneObject* top = hits.front().object.Get();
    // The first climb accepts a hit on something inside the element, such as a button's label; the
    // second accepts a hit on an ancestor, such as the panel under a text. A dialog in another
    // branch is met by neither climb, so it covers the element.
    for (const SceneObject* o = top; o; o = o->Parent()) {
        if (o == &element) {
            return true;
        }
    }
    for (const SceneObject* o = &element; o; o = o->Parent()) {
        if (o == top) {
            return true;
        }
    }
    return false;
}

bool UiInspector::Click(std::string_view label)
{
    SceneObject* element = Find(label);
    if (!element || !IsShown(*element)) {
        return false;
    }
    const glm::vec2 centre = ScreenRect(*element).Centre();
    // The move comes first so that the pointer is already at the centre when the press and release
    // arrive there. Returning true means the events were injected, not that the control has
    // reacted.
    Input::Inject(InputEvent::MouseMove(centre));
    Input::Inject(InputEvent::MouseDown(MouseButton::Left, centre));
    Input::Inject(InputEvent::MouseUp(MouseButton::Left, centre));
    return true;
}

std::vector<std::string> UiInspector::CutOffTexts()
{
    std::vector<std::string> out;
    WalkCanvases([&](SceneObject& o) {
        const auto* text = o.GetComponent<UiText>();
        if (text && text->Enabled() && !Clipped(o, ScreenRect(o)) && text->IsCutOff()) {
            out.push_back(Describe(o));
        }
    });
    return out;
}

std::vector<std::string> UiInspector::LayoutFaults()
{
    std::vector<std::string> out;
    const Box window{glm::vec2(0.0f), glm::vec2(Window::DrawableSize())};
    WalkCanvases([&](SceneObject& o) {
        if (!IsControlOrText(o) || IgnoresLayout(o) || FadeGroup::AlphaAt(o) <= 0.0f) {
            return;
        }
        const Box box = ScreenRect(o);
        // ScreenRect gives an empty box for an object without a UiRect, so those drop out here
        // too.
        if (box.IsEmpty() || Clipped(o, box)) {
            return;
        }
        if (box.min.x < -SLACK || box.min.y < -SLACK || box.max.x > window.max.x + SLACK ||
            box.max.y > window.max.y + SLACK) {
            out.push_back(Describe(o) + " leaves the window");
        }
        // The parts of a control are meant to lie over each other, so they are checked against the
        // window but not against their siblings.
        if (InsideControl(o) || !o.Parent()) {
            return;
        }
        // Siblings, and the controls and texts inside sibling branches.
        const SceneObject& parent = *o.Parent();
        // Starting after the element's own index compares each pair once, and the earlier sibling
        // reports it.
        for (int i = o.SiblingIndex() + 1; i < parent.ChildCount(); ++i) {
            SceneObject& sibling = parent.Child(i);
            if (!sibling.ActiveSelf() || IgnoresLayout(sibling) || !IsControlOrText(sibling)) {
                continue;
            }
            if (Overlap(box, ScreenRect(sibling))) {
                out.push_back(Describe(o) + " overlaps " + Describe(sibling));
            }
        }
    });
    return out;
}

} // namespace palomir
