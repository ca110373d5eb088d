/*
 * Queues pointer input, works out which UI element it falls on and calls that element's handlers,
 * then passes keys and text to the selected element. ProcessFrame drives it: it adds the input
 * module's pointer to the queue, replays the queue through Press, Move, Release and Scroll,
 * updates hover once and then reads the keyboard. Handlers are found by climbing from the topmost
 * hit to its canvas. The steps share one PointerState, whose targets are chosen at the press, so a
 * drag goes on when the pointer leaves its element.
 */
#include "platform/ui/UiEvents.h"

#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyBinding.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace palomir {
namespace {

// About a finger's wobble at 1280 × 720, scaled with the window.
constexpr float DRAG_THRESHOLD_UNITS = 8.0f;

struct PointerAction {
    enum class Kind { Move, Press, Release, Wheel } kind;
    glm::vec2 value{0.0f};
};

// Kept between frames. Elements are held as Ref and looked up again at use, because one can be
// destroyed between its press and its release.
struct PointerState {
    std::deque<PointerAction> queue;
    glm::vec2 position{0.0f};
    glm::vec2 lastPosition{0.0f};
    bool down = false;
    glm::vec2 pressPosition{0.0f};
    Ref<Component> pressTarget;
    Ref<Component> clickTarget;
    Ref<Component> dragTarget;
    Ref<SceneObject> pressedObject;
    bool dragging = false;
    // Outlives `dragging`, which Release clears before it decides on the click; reset at the next
    // press.
    bool anyDragBegan = false;
    bool keyboardCaptured = false;
    std::vector<Ref<SceneObject>> hovered;
    Ref<SceneObject> selected;
    Event<> selectionChanged;
};

PointerState& State()
{
    static PointerState state;
    return state;
}

// Walks the tree depth first, adding a parent's hit before its children's and a child's before its
// later siblings', so the last hit collected is the topmost. `clip` and `blocks` are passed by
// value: what an object changes holds for its own subtree and not for its siblings.
void CollectHits(SceneObject& object, const UiPlacement& parent, glm::vec2 point,
                 std::optional<Box> clip, bool blocks, Canvas& canvas, std::vector<UiHit>& hits)
{
    if (!object.ActiveSelf() || object.IsDestroyed()) {
        return;
    }
    if (const auto* group = object.GetComponent<FadeGroup>(); group && group->Enabled()) {
        // A group that ignores its parents can turn hits back on below one that lets the pointer
        // through; otherwise one non-blocking group on the way down is enough to turn them off.
        blocks = group->IgnoresParentGroups() ? group->BlocksPointer()
                                              : blocks && group->BlocksPointer();
    }
    const auto* rect = object.GetComponent<UiRect>();
    UiPlacement placed = parent;
    if (rect) {
        placed = &object == &canvas.Owner() ? rect->PlaceAsRoot() : rect->PlaceIn(parent);
        const Box box = placed.CanvasBox();
        if (blocks && (!clip || clip->Contains(point))) {
            // Shared by the whole recursion, which works because the loop ends before the children
            // are visited.
            static std::vector<Graphic*> graphics;
            graphics.clear();
            object.GetComponents(graphics);
            for (Graphic* graphic : graphics) {
                if (graphic->Enabled() && graphic->RaycastTarget() && graphic->Hits(point, box)) {
                    hits.push_back(UiHit{Ref<SceneObject>(object), Ref<Graphic>(graphic),
                                         Ref<Canvas>(canvas)});
                    break;
                }
            }
        }
        // Applied after the object's own graphics, so a clip rectangle cuts its children but not
        // itself. Nested ones intersect: x 50 to 200 inside x 0 to 100 leaves 50 to 100.
        if (const auto* clipper = object.GetComponent<ClipRect>(); clipper && clipper->Enabled()) {
            clip = clip ? clip->Intersect(box) : box;
            if (!clip->Contains(point)) {
                return; // nothing inside can be hit here
            }
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectHits(object.Child(i), placed, point, clip, blocks, canvas, hits);
    }
}

// The cast goes from a component to the separate PointerHandler interface, so it yields null for
// components that don't implement it. If several match, the first one listed wins.
PointerHandler* HandlerOn(SceneObject& object, uint32_t kind)
{
    std::vector<Component*> components;
    object.GetComponents(components);
    for (Component* c : components) {
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (handler && c->IsActiveAndEnabled() && (handler->HandledPointerEvents() & kind)) {
            return handler;
        }
    }
    return nullptr;
}

/// The first handler of `kind` from `object` up to its canvas.
Ref<Component> FindHandler(SceneObject* object, uint32_t kind)
{
    for (SceneObject* o = object; o; o = o->Parent()) {
        if (PointerHandler* handler = HandlerOn(*o, kind)) {
            return Ref<Component>(dynamic_cast<Component*>(handler));
        }
        // Tested after the canvas object's own handlers, so those still count but nothing above
        // the canvas does.
        if (o->GetComponent<Canvas>()) {
            break;
        }
    }
    return {};
}

// Skips a target that was destroyed or disabled since it was chosen. The cast needs no check
// because targets come from FindHandler, which got them from a PointerHandler.
template<class F>
void Send(const Ref<Component>& target, F&& call)
{
    if (Component* c = target.Get(); c && c->IsActiveAndEnabled()) {
        auto* handler = dynamic_cast<PointerHandler*>(c);
        CallGuarded([&] { call(*handler); });
    }
}

SceneObject* TopHit(glm::vec2 position)
{
    std::vector<UiHit> hits = UiEvents::Raycast(position);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

// `pressed` is whatever pressedObject holds at this moment, so Press sets that before it builds
// its event.
PointerEvent MakeEvent(SceneObject* hit)
{
    PointerState& s = State();
    PointerEvent event;
    event.position = s.position;
    event.delta = s.position - s.lastPosition;
    event.pressPosition = s.pressPosition;
    event.hit = Ref<SceneObject>(hit);
    event.pressed = s.pressedObject;
    return event;
}

// Compares the chain from the topmost hit up to its canvas with the previous chain. Moving from
// one button to another in the same panel sends exit to the first and enter to the second, and
// nothing to the panel.
void UpdateHover(SceneObject* top)
{
    PointerState& s = State();
    std::vector<Ref<SceneObject>> now;
    for (SceneObject* o = top; o; o = o->Parent()) {
        now.emplace_back(o);
        if (o->GetComponent<Canvas>()) {
            break;
        }
    }
    const PointerEvent event = MakeEvent(top);
    const auto contains = [](const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& o) {
        return std::find(list.begin(), list.end(), o) != list.end();
    };
    const std::vector<Ref<SceneObject>> before = std::move(s.hovered);
    // Stored before the handlers run, so IsHovered already gives the new answer inside them.
    s.hovered = now;
    // Exits run from the innermost object outwards; the enters below run from the outermost
    // inwards.
    for (const Ref<SceneObject>& old : before) {
        if (SceneObject* o = old.Get(); o && !contains(now, old)) {
            if (PointerHandler* h = HandlerOn(*o, POINTER_EXIT)) {
                CallGuarded([&] { h->OnPointerExit(event); });
            }
        }
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (SceneObject* o = it->Get(); o && !contains(before, *it)) {
            if (PointerHandler* h = HandlerOn(*o, POINTER_ENTER)) {
                CallGuarded([&] { h->OnPointerEnter(event); });
            }
        }
    }
}

void Select(SceneObject* top)
{
    Selectable* selectable = top ? top->GetComponentInParent<Selectable>() : nullptr;
    if (selectable && !selectable->IsInteractable()) {
        selectable = nullptr;
    }
    UiEvents::SetSelected(selectable ? Ref<SceneObject>(selectable->Owner()) : Ref<SceneObject>());
}

void Press()
{
    PointerState& s = State();
    // A second press while one is held would replace its targets, and the first would miss its
    // pointer up.
    if (s.down) {
        return;
    }
    SceneObject* top = TopHit(s.position);
    s.down = true;
    s.pressPosition = s.position;
    s.dragging = false;
    s.anyDragBegan = false;
    s.pressTarget = FindHandler(top, POINTER_DOWN);
    s.clickTarget = FindHandler(top, POINTER_CLICK);
    if (!s.pressTarget) {
        s.pressTarget = s.clickTarget;
    }
    s.dragTarget = FindHandler(top, POINTER_DRAG);
    s.pressedObject = s.pressTarget ? Ref<SceneObject>(s.pressTarget->Owner()) : Ref<SceneObject>();
    Select(top);
    const PointerEvent event = MakeEvent(top);
    Send(s.pressTarget, [&](PointerHandler& h) {
        // The click handler standing in as press target may not take POINTER_DOWN.
        if (h.HandledPointerEvents() & POINTER_DOWN) {
            h.OnPointerDown(event);
        }
    });
}

void Move(glm::vec2 position)
{
    PointerState& s = State();
    s.lastPosition = s.position;
    s.position = position;
    if (!s.down || !s.dragTarget) {
        return;
    }
    SceneObject* top = TopHit(s.position);
    if (!s.dragging && glm::length(s.position - s.pressPosition) >= UiEvents::DragThreshold()) {
        s.dragging = true;
        s.anyDragBegan = true;
        PointerEvent begin = MakeEvent(top);
        // The whole way from the press, so the distance covered below the threshold isn't lost:
        // pressed at x 100 and first past the threshold at x 112, the drag starts with a delta of
        // 12.
        begin.delta = s.position - s.pressPosition;
        Send(s.dragTarget, [&](PointerHandler& h) { h.OnBeginDrag(begin); });
        if (!(s.pressTarget == s.dragTarget)) {
            // The drag takes over: whatever took the press lets go without a click.
            Send(s.pressTarget, [&](PointerHandler& h) { h.OnPointerUp(begin); });
            s.pressTarget.Reset();
            s.clickTarget.Reset();
        }
        // This move is already in OnBeginDrag's delta; sending OnDrag too would count it twice.
        return;
    }
    if (s.dragging) {
        const PointerEvent event = MakeEvent(top);
        Send(s.dragTarget, [&](PointerHandler& h) { h.OnDrag(event); });
    }
}

// Ends the press: pointer up, then the click, then the end of the drag. Does nothing without a
// press, so the button coming up after ReleaseAll has no effect.
void Release(bool allowClick)
{
    PointerState& s = State();
    if (!s.down) {
        return;
    }
    SceneObject* top = TopHit(s.position);
    const PointerEvent event = MakeEvent(top);
    s.down = false;
    // The targets are copied out and the state cleared first, so a handler that calls back in, for
    // example to ReleaseAll, finds the press already over.
    const Ref<Component> press = s.pressTarget;
    const Ref<Component> click = s.clickTarget;
    const Ref<Component> drag = s.dragTarget;
    const bool dragged = s.dragging;
    s.pressTarget.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
    s.dragging = false;
    Send(press, [&](PointerHandler& h) { h.OnPointerUp(event); });
    // A click needs the release to land on the same handler as the press, though a different child
    // of it will do, and no drag in between, even one on the same target.
    if (allowClick && click && !s.anyDragBegan && FindHandler(top, POINTER_CLICK) == click) {
        Send(click, [&](PointerHandler& h) { h.OnPointerClick(event); });
    }
    if (dragged) {
        Send(drag, [&](PointerHandler& h) { h.OnEndDrag(event); });
    }
    // Cleared last, so PressedObject still answers inside the handlers above.
    s.pressedObject.Reset();
}

void Scroll(glm::vec2 notches)
{
    PointerState& s = State();
    SceneObject* top = TopHit(s.position);
    PointerEvent event = MakeEvent(top);
    event.scroll = notches;
    Send(FindHandler(top, POINTER_SCROLL), [&](PointerHandler& h) { h.OnScroll(event); });
}

/// The editing key a key press means, if any.
std::optional<UiKey> EditingKey(const KeyPress& press)
{
    // Control with any other key goes on to the second switch: Control+Left is Left, while a plain
    // A is no editing key and is left to the typed text.
    if (press.modifiers.control) {
        switch (press.key) {
        case Key::A:
            return UiKey::SelectAll;
        case Key::C:
            return UiKey::Copy;
        case Key::X:
            return UiKey::Cut;
        case Key::V:
            return UiKey::Paste;
        default:
            break;
        }
    }
    switch (press.key) {
    case Key::Left:
        return UiKey::Left;
    case Key::Right:
        return UiKey::Right;
    case Key::Up:
        return UiKey::Up;
    case Key::Down:
        return UiKey::Down;
    case Key::Home:
        return UiKey::Home;
    case Key::End:
        return UiKey::End;
    case Key::Backspace:
        return UiKey::Backspace;
    case Key::Delete:
        return UiKey::Delete;
    case Key::Enter:
        return UiKey::Enter;
    case Key::Escape:
        return UiKey::Escape;
    case Key::Tab:
        return UiKey::Tab;
    default:
        return std::nullopt;
    }
}

/// Queues this frame's pointer from the input module: the first finger when fingers touch,
/// else the mouse's left button.
void ReadPointer()
{
    PointerState& s = State();
    if (Input::TouchCount() > 0) {
        const Touch& touch = Input::Touches()[0];
        // Queued before the press, so the press is hit-tested where the finger is now.
        s.queue.push_back({PointerAction::Kind::Move, touch.position});
        if (touch.phase == TouchPhase::Began) {
            s.queue.push_back({PointerAction::Kind::Press});
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            s.queue.push_back({PointerAction::Kind::Release});
        }
        return;
    }
    if (!Input::MousePresent()) {
        return;
    }
    if (Input::MousePosition() != s.position) {
        s.queue.push_back({PointerAction::Kind::Move, Input::MousePosition()});
    }
    if (Input::GetMouseButtonDown(MouseButton::Left)) {
        s.queue.push_back({PointerAction::Kind::Press});
    }
    if (Input::GetMouseButtonUp(MouseButton::Left)) {
        s.queue.push_back({PointerAction::Kind::Release});
    }
    if (Input::MouseScrollDelta() != glm::vec2(0.0f)) {
        s.queue.push_back({PointerAction::Kind::Wheel, Input::MouseScrollDelta()});
    }
}

void ReadKeyboard()
{
    for (const KeyPress& press : Input::KeyPresses()) {
        if (const std::optional<UiKey> key = EditingKey(press)) {
            UiEvents::SendKey(*key, press.modifiers.shift);
        }
    }
    if (!Input::TypedText().empty()) {
        UiEvents::SendText(Input::TypedText());
    }
}

// Looked up at each call, so keys stop arriving once the selected object is deselected, destroyed
// or inactive. The first enabled receiver on the object is used; its children aren't searched.
KeyboardReceiver* Receiver()
{
    SceneObject* selected = State().selected.Get();
    if (!selected || !selected->ActiveInHierarchy()) {
        return nullptr;
    }
    std::vector<Component*> components;
    selected->GetComponents(components);
    for (Component* c : components) {
        if (auto* receiver = dynamic_cast<KeyboardReceiver*>(c); receiver && c->Enabled()) {
            return receiver;
        }
    }
    return nullptr;
}

} // namespace

std::vector<UiHit> UiEvents::Raycast(glm::vec2 screenPoint)
{
    // Collected bottom first: world canvases, farthest first, then screen canvases in order.
    std::vector<UiHit> hits;
    struct WorldMeet {
        float distance;
        glm::vec2 point;
        Canvas* canvas;
    };
    std::vector<WorldMeet> world;
    for (Canvas* canvas : Canvas::Active()) {
        const Camera* camera = canvas->RenderCamera();
        if (canvas->Space() == CanvasSpace::World && camera) {
            const Ray ray = camera->ScreenPointToRay(screenPoint);
            if (const auto meet = canvas->RayToCanvas(ray.origin, ray.direction)) {
                world.push_back({meet->second, meet->first, canvas});
            }
        }
    }
    // Farthest first, since the list is reversed at the end: canvases at distances 10 and 4 are
    // collected in that order, and the hits at 4 end up in front.
    std::sort(world.begin(), world.end(),
              [](const WorldMeet& a, const WorldMeet& b) { return a.distance > b.distance; });
    for (const WorldMeet& meet : world) {
        CollectHits(meet.canvas->Owner(), UiPlacement{}, meet.point, std::nullopt, true,
                    *meet.canvas, hits);
    }
    // Collected after the world canvases, so the reversal puts screen canvases in front of them.
    for (Canvas* canvas : Canvas::Active()) {
        if (canvas->Space() == CanvasSpace::Screen) {
            const glm::vec2 point = canvas->ScreenToCanvas(screenPoint);
            CollectHits(canvas->Owner(), UiPlacement{}, point, std::nullopt, true, *canvas, hits);
        }
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool UiEvents::IsUncovered(const UiRect& rect)
{
    if (!rect.IsActiveAndEnabled()) {
        return false;
    }
    const std::vector<UiHit> hits = Raycast(rect.ScreenBox().Centre());
    if (hits.empty()) {
        return false;
    }
    // A hit on a label inside a button counts for the button; a hit on a sibling or on the parent
    // panel doesn't.
    for (const SceneObject* o = hits.front().object.Get(); o; o = o->Parent()) {
        if (o == &rect.Owner()) {
            return true;
        }
    }
    return false;
}

void UiEvents::PointerMoved(glm::vec2 position)
{
    State().queue.push_back({PointerAction::Kind::Move, position});
}

void UiEvents::PointerPressed()
{
    State().queue.push_back({PointerAction::Kind::Press});
}

void UiEvents::PointerReleased()
{
    State().queue.push_back({PointerAction::Kind::Release});
}

void UiEvents::WheelTurned(glm::vec2 notches)
{
    State().queue.push_back({PointerAction::Kind::Wheel, notches});
}

void UiEvents::ProcessFrame()
{
    PointerState& s = State();
    ReadPointer();
    bool pressedThisFrame = false;
    while (!s.queue.empty()) {
        const PointerAction action = s.queue.front();
        // Everything behind the release stays queued with it, in order: press, release, press
        // gives one press this frame, then the release and the second press in the next.
        if (action.kind == PointerAction::Kind::Release && pressedThisFrame) {
            break; // the release waits a frame, so the press is seen
        }
        // Copied and taken off before handling, because a handler that calls ReleaseAll clears the
        // queue.
        s.queue.pop_front();
        switch (action.kind) {
        case PointerAction::Kind::Move:
            Move(action.value);
            break;
        case PointerAction::Kind::Press:
            pressedThisFrame = !s.down;
            Press();
            break;
        case PointerAction::Kind::Release:
            Release(true);
            break;
        case PointerAction::Kind::Wheel:
            Scroll(action.value);
            break;
        }
    }
    // Done even if the pointer stood still, since elements can move or vanish under it. Objects
    // crossed and left between two frames get no enter or exit.
    UpdateHover(TopHit(s.position));
    s.lastPosition = s.position;
    ReadKeyboard();
    KeyBinding::ProcessFrame();
    // Only a change is passed on, so the flag stays the input module's to set by others too.
    const bool captured = KeyboardCaptured();
    if (captured != s.keyboardCaptured) {
        s.keyboardCaptured = captured;
        Input::SetTextFieldFocused(captured);
    }
}

glm::vec2 UiEvents::PointerPosition()
{
    return State().position;
}

bool UiEvents::IsPointerDown()
{
    return State().down;
}

bool UiEvents::IsPointerOverUi()
{
    return TopHit(State().position) != nullptr;
}

Ref<SceneObject> UiEvents::PressedObject()
{
    return State().pressedObject;
}

bool UiEvents::IsHovered(const SceneObject& object)
{
    for (const Ref<SceneObject>& o : State().hovered) {
        if (o.Get() == &object) {
            return true;
        }
    }
    return false;
}

Ref<SceneObject> UiEvents::Selected()
{
    return State().selected;
}

// Setting the same object again raises nothing. The old and the new control refresh after the new
// value is stored, and the event comes last, so its listeners run once both have refreshed.
void UiEvents::SetSelected(Ref<SceneObject> object)
{
    PointerState& s = State();
    if (s.selected == object) {
        return;
    }
    const Ref<SceneObject> before = s.selected;
    s.selected = object;
    for (const Ref<SceneObject>& o : {before, object}) {
        if (SceneObject* target = o.Get()) {
            if (auto* selectable = target->GetComponent<Selectable>()) {
                selectable->RefreshState();
            }
        }
    }
    s.selectionChanged.Raise();
}

Event<>& UiEvents::OnSelectionChanged()
{
    return State().selectionChanged;
}

bool UiEvents::SendKey(UiKey key, bool shift)
{
    KeyboardReceiver* receiver = Receiver();
    bool used = false;
    if (receiver) {
        CallGuarded([&] { used = receiver->OnKey(key, shift); });
    }
    return used;
}

void UiEvents::SendText(std::string_view utf8)
{
    if (KeyboardReceiver* receiver = Receiver()) {
        CallGuarded([&] { receiver->OnText(utf8); });
    }
}

bool UiEvents::KeyboardCaptured()
{
    const KeyboardReceiver* receiver = Receiver();
    return receiver && receiver->CapturesKeyboard();
}

// The queue is emptied first, so input from before the loss of focus isn't replayed later.
void UiEvents::ReleaseAll()
{
    PointerState& s = State();
    s.queue.clear();
    Release(false);
    SetSelected({});
}

// Calls no handlers, unlike ReleaseAll, and also drops the selection listeners.
void UiEvents::Reset()
{
    PointerState& s = State();
    s.queue.clear();
    s.down = false;
    s.dragging = false;
    s.keyboardCaptured = false;
    s.pressTarget.Reset();
    s.clickTarget.Reset();
    s.dragTarget.Reset();
    s.pressedObject.Reset();
    s.hovered.clear();
    s.selected.Reset();
    s.selectionChanged.Clear();
}

// Converted to pixels because pointer positions are in pixels: at a canvas scale of 1.5 a drag
// starts at 12.
float UiEvents::DragThreshold()
{
    return DRAG_THRESHOLD_UNITS * Canvas::ScaleFor(Canvas::ScreenSize());
}

} // namespace palomir
