/*
 * Turns window events and injected events into a per-frame snapshot of keys, mouse, touches and
 * text that other code polls. All events pass through one queue: the input phase clears the last
 * frame's transitions, adds the pumped events, then applies them in order until one has to wait
 * for the next frame. The game-facing key queries filter the snapshot by text field focus and
 * consumed keys, while the raw queries do not. The shared state has no lock, so calls from several
 * threads would need ordering from outside.
 */
#include "platform/Input.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/window/WindowSystem.h"

#include <array>
#include <deque>
#include <set>
#include <vector>

namespace palomir {

namespace {

constexpr size_t KEY_COUNT = static_cast<size_t>(Key::Count);
constexpr size_t BUTTON_COUNT = static_cast<size_t>(MouseButton::Count);

// The held arrays last across frames; the down and up arrays mark transitions and are cleared by
// BeginFrame.
struct InputState {
    std::array<bool, KEY_COUNT> held{};
    std::array<bool, KEY_COUNT> down{};
    std::array<bool, KEY_COUNT> up{};
    // Hides a key from GetKey, GetKeyDown and GetKeyUp until the next input phase. IsHeld,
    // WentDown and WentUp still report it.
    std::array<bool, KEY_COUNT> consumed{};
    bool textFieldFocused = false;

    glm::vec2 mousePosition{0.0f};
    // Stays false until the first mouse move or button event, so that the initial zero position
    // can be told from a real one.
    bool mousePresent = false;
    std::array<bool, BUTTON_COUNT> buttonHeld{};
    std::array<bool, BUTTON_COUNT> buttonDown{};
    std::array<bool, BUTTON_COUNT> buttonUp{};
    glm::vec2 wheel{0.0f};

    // A finished touch stays listed until the next BeginFrame, so its last phase can be seen.
    std::vector<Touch> touches;
    // Key presses in order of arrival, including repeats, which the down array leaves out.
    std::vector<KeyPress> presses;
    std::string typed;

    // Events not yet applied. Those held back by MustWait stay here across frames.
    std::deque<InputEvent> queue;
    // Scratch space for RunInputPhase, kept between frames so its capacity is reused.
    std::vector<InputEvent> pumped;
    Subscription focusSubscription;
};

InputState& State()
{
    static InputState state;
    return state;
}

size_t Index(Key key)
{
    return static_cast<size_t>(key);
}

size_t Index(MouseButton button)
{
    return static_cast<size_t>(button);
}

bool GameKey(Key key)
{
    const auto& s = State();
    return !s.textFieldFocused && !s.consumed[Index(key)];
}

// Finished touches are skipped, so a finger id used again within the same frame gets a new entry.
// The pointer is valid only until the touches vector gains or loses an element.
Touch* FindTouch(int64_t finger)
{
    for (auto& touch : State().touches) {
        if (touch.id == finger && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

void BeginFrame()
{
    auto& s = State();
    s.down.fill(false);
    s.up.fill(false);
    s.consumed.fill(false);
    s.buttonDown.fill(false);
    s.buttonUp.fill(false);
    s.wheel = glm::vec2(0.0f);
    s.presses.clear();
    s.typed.clear();
    // Finished touches must go before the loop below, which would otherwise turn them back into
    // live, stationary ones.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = glm::vec2(0.0f);
    }
}

// A release that arrives in the same frame as its press waits for the next frame, with every
// event after it, so that the press is seen held for at least one frame.
bool MustWait(const InputEvent& e)
{
    const auto& s = State();
    switch (e.type) {
    case InputEvent::Type::KeyUp:
        // If Space goes down and up in one pump, the press sets down and this release stays at the
        // front of the queue. The next BeginFrame clears down, so the release is then applied: one
        // frame shows the key held, the next shows it up.
        return s.down[Index(e.key)];
    case InputEvent::Type::MouseUp:
        return s.buttonDown[Index(e.button)];
    case InputEvent::Type::TouchUp: {
        const Touch* touch = FindTouch(e.finger);
        // Relies on ApplyTouch keeping Began through moves; otherwise a quick down, move and up
        // would end within one frame.
        return touch && touch->phase == TouchPhase::Began;
    }
    default:
        return false;
    }
}

void ApplyKey(const InputEvent& e, bool pressed)
{
    auto& s = State();
    const size_t k = Index(e.key);
    // Both checks must come before the arrays are indexed.
    if (e.key == Key::None || k >= KEY_COUNT) {
        return;
    }
    if (pressed) {
        // A repeated KeyDown finds the key already held, so it sets no second down transition, but
        // it is still recorded in presses.
        if (!s.held[k]) {
            s.held[k] = true;
            s.down[k] = true;
        }
        s.presses.push_back(KeyPress{e.key, e.modifiers, e.repeat});
    } else if (s.held[k]) {
        // Reached only for a held key, so the real release that arrives after ReleaseAll does not
        // produce a second up transition.
        s.held[k] = false;
        s.up[k] = true;
    }
}

void ApplyButton(const InputEvent& e, bool pressed)
{
    auto& s = State();
    const size_t b = Index(e.button);
    if (b >= BUTTON_COUNT) {
        return;
    }
    // The position is taken even when the button's state does not change.
    s.mousePosition = e.position;
    s.mousePresent = true;
    if (pressed && !s.buttonHeld[b]) {
        s.buttonHeld[b] = true;
        s.buttonDown[b] = true;
    } else if (!pressed && s.buttonHeld[b]) {
        s.buttonHeld[b] = false;
        s.buttonUp[b] = true;
    }
}

void ApplyTouch(const InputEvent& e)
{
    auto& s = State();
    Touch* touch = FindTouch(e.finger);
    if (e.type == InputEvent::Type::TouchDown) {
        // A second TouchDown for a finger that is still active is ignored.
        if (!touch) {
            s.touches.push_back(Touch{e.finger, e.position, glm::vec2(0.0f), TouchPhase::Began});
        }
        return;
    }
    if (!touch) {
        return;
    }
    // The delta sums all moves of the frame and must be updated before position is overwritten.
    // Moving from x 10 to 14 and then to 20 gives 4 + 6 = 10.
    touch->delta += e.position - touch->position;
    touch->position = e.position;
    if (e.type == InputEvent::Type::TouchUp) {
        touch->phase = TouchPhase::Ended;
    } else if (touch->phase != TouchPhase::Began) {
        // A touch that began this frame keeps Began even when it moves, so its start is not
        // missed.
        touch->phase = TouchPhase::Moved;
    }
}

void Apply(const InputEvent& e)
{
    auto& s = State();
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        ApplyKey(e, true);
        break;
    case InputEvent::Type::KeyUp:
        ApplyKey(e, false);
        break;
    case InputEvent::Type::MouseMove:
        s.mousePosition = e.position;
        s.mousePresent = true;
        break;
    case InputEvent::Type::MouseDown:
        ApplyButton(e, true);
        break;
    case InputEvent::Type::MouseUp:
        ApplyButton(e, false);
        break;
    case InputEvent::Type::Wheel:
        // Several wheel events in one frame add up.
        s.wheel += e.wheel;
        break;
    case InputEvent::Type::TouchDown:
    case InputEvent::Type::TouchMove:
    case InputEvent::Type::TouchUp:
        ApplyTouch(e);
        break;
    case InputEvent::Type::Text:
        s.typed += e.text;
        break;
    case InputEvent::Type::FocusGained:
        Engine::SetFocus(true);
        break;
    case InputEvent::Type::FocusLost:
        // Keys, buttons and touches are released first, so nothing is held any more when the
        // engine is told of the lost focus.
        Input::ReleaseAll();
        Engine::SetFocus(false);
        break;
    case InputEvent::Type::Close:
        Engine::RequestQuit();
        break;
    }
}

void RunInputPhase()
{
    auto& s = State();
    // Must run before any event is applied, or it would wipe the transitions of the new frame.
    BeginFrame();
    s.pumped.clear();
    WindowSystem::PumpEvents(s.pumped);
    for (auto& e : s.pumped) {
        // Pumped events go behind those already waiting, whether injected or held back, so the
        // order of arrival is kept.
        s.queue.push_back(std::move(e));
    }
    while (!s.queue.empty() && !MustWait(s.queue.front())) {
        // The event leaves the queue before it is applied, so an Inject call made during Apply
        // lands behind the remaining events.
        const InputEvent e = std::move(s.queue.front());
        s.queue.pop_front();
        Apply(e);
    }
}

// Key::None marks an unused slot, which AnyKey skips.
struct NamedKeys {
    std::string_view name;
    std::array<Key, 2> keys;
};

// The virtual buttons, each with up to two keys.
constexpr std::array BUTTONS{NamedKeys{"Jump", {Key::Space, Key::None}}};

// Warns once for each unknown name, so that a wrong name asked every frame does not flood the
// log.
void WarnUnknown(std::string_view kind, std::string_view name)
{
    static std::set<std::string, std::less<>> warned;
    // insert reports true only the first time a name is added.
    if (warned.insert(std::string(name)).second) {
        Log::Warning("There is no input {} named \"{}\"", kind, name);
    }
}

const NamedKeys* FindButton(std::string_view name)
{
    for (const auto& button : BUTTONS) {
        if (button.name == name) {
            return &button;
        }
    }
    WarnUnknown("button", name);
    return nullptr;
}

// True if the query holds for at least one of the button's keys. An unknown name logs a warning
// and gives false.
template<class Query>
bool AnyKey(std::string_view name, Query query)
{
    const NamedKeys* button = FindButton(name);
    if (!button) {
        return false;
    }
    for (Key key : button->keys) {
        if (key != Key::None && query(key)) {
            return true;
        }
    }
    return false;
}

} // namespace

InputEvent InputEvent::KeyDown(Key key, KeyModifiers modifiers)
{
    // Here and in the functions below, fields not named keep the defaults of the InputEvent
    // declaration.
    return {.type = Type::KeyDown, .key = key, .modifiers = modifiers};
}

InputEvent InputEvent::KeyUp(Key key)
{
    return {.type = Type::KeyUp, .key = key};
}

InputEvent InputEvent::MouseMove(glm::vec2 position)
{
    return {.type = Type::MouseMove, .position = position};
}

InputEvent InputEvent::MouseDown(MouseButton button, glm::vec2 position)
{
    return {.type = Type::MouseDown, .button = button, .position = position};
}

InputEvent InputEvent::MouseUp(MouseButton button, glm::vec2 position)
{
    return {.type = Type::MouseUp, .button = button, .position = position};
}

InputEvent InputEvent::Wheel(glm::vec2 notches)
{
    return {.type = Type::Wheel, .wheel = notches};
}

InputEvent InputEvent::TouchDown(int64_t finger, glm::vec2 position)
{
    return {.type = Type::TouchDown, .position = position, .finger = finger};
}

InputEvent InputEvent::TouchMove(int64_t finger, glm::vec2 position)
{
    return {.type = Type::TouchMove, .position = position, .finger = finger};
}

InputEvent InputEvent::TouchUp(int64_t finger, glm::vec2 position)
{
    return {.type = Type::TouchUp, .position = position, .finger = finger};
}

InputEvent InputEvent::Text(std::string utf8)
{
    return {.type = Type::Text, .text = std::move(utf8)};
}

bool Input::GetKey(Key key)
{
    return GameKey(key) && State().held[Index(key)];
}

bool Input::GetKeyDown(Key key)
{
    return GameKey(key) && State().down[Index(key)];
}

bool Input::GetKeyUp(Key key)
{
    return GameKey(key) && State().up[Index(key)];
}

// Gives -1, 0 or 1. Two keys for the same direction do not add up, and opposite keys cancel: D
// with A is 1 - 1 = 0. Because it asks GetKey, a focused text field or a consumed key reads as not
// pressed. An unknown axis warns and gives 0.
float Input::GetAxis(std::string_view axis)
{
    auto pair = [](Key a, Key b) { return GetKey(a) || GetKey(b); };
    float positive = 0.0f;
    float negative = 0.0f;
    if (axis == "Horizontal") {
        positive = pair(Key::D, Key::Right) ? 1.0f : 0.0f;
        negative = pair(Key::A, Key::Left) ? 1.0f : 0.0f;
    } else if (axis == "Vertical") {
        positive = pair(Key::W, Key::Up) ? 1.0f : 0.0f;
        negative = pair(Key::S, Key::Down) ? 1.0f : 0.0f;
    } else {
        WarnUnknown("axis", axis);
    }
    return positive - negative;
}

bool Input::GetButton(std::string_view button)
{
    return AnyKey(button, [](Key k) { return GetKey(k); });
}

bool Input::GetButtonDown(std::string_view button)
{
    return AnyKey(button, [](Key k) { return GetKeyDown(k); });
}

bool Input::GetButtonUp(std::string_view button)
{
    return AnyKey(button, [](Key k) { return GetKeyUp(k); });
}

// Lasts for the current frame only, so a consumer must repeat the call each frame, before the code
// it wants to hide the key from asks.
void Input::ConsumeKey(Key key)
{
    if (Index(key) < KEY_COUNT) {
        State().consumed[Index(key)] = true;
    }
}

// Unlike a consumed key, this stays in force across frames until it is set again.
void Input::SetTextFieldFocused(bool focused)
{
    State().textFieldFocused = focused;
}

bool Input::TextFieldFocused()
{
    return State().textFieldFocused;
}

// Reads the raw state, regardless of text field focus and consumed keys.
bool Input::IsHeld(Key key)
{
    return State().held[Index(key)];
}

bool Input::WentDown(Key key)
{
    return State().down[Index(key)];
}

bool Input::WentUp(Key key)
{
    return State().up[Index(key)];
}

// Built from the keys held now, unlike the modifiers stored in each KeyPress, which came with the
// event.
KeyModifiers Input::Modifiers()
{
    return KeyModifiers{IsHeld(Key::LeftShift) || IsHeld(Key::RightShift),
                        IsHeld(Key::LeftControl) || IsHeld(Key::RightControl),
                        IsHeld(Key::LeftAlt) || IsHeld(Key::RightAlt)};
}

// A view of live state: the next input phase clears the list, so copy what must last longer.
std::span<const KeyPress> Input::KeyPresses()
{
    return State().presses;
}

const std::string& Input::TypedText()
{
    return State().typed;
}

glm::vec2 Input::MousePosition()
{
    return State().mousePosition;
}

bool Input::MousePresent()
{
    return State().mousePresent;
}

bool Input::GetMouseButton(MouseButton button)
{
    return State().buttonHeld[Index(button)];
}

bool Input::GetMouseButtonDown(MouseButton button)
{
    return State().buttonDown[Index(button)];
}

bool Input::GetMouseButtonUp(MouseButton button)
{
    return State().buttonUp[Index(button)];
}

glm::vec2 Input::MouseScrollDelta()
{
    return State().wheel;
}

// Includes touches that ended or were canceled this frame, and TouchCount counts them too. The
// view does not outlive a change to the list.
std::span<const Touch> Input::Touches()
{
    return State().touches;
}

int Input::TouchCount()
{
    return static_cast<int>(State().touches.size());
}

// Nothing changes at once; the event takes effect when an input phase reaches it in the queue.
void Input::Inject(InputEvent event)
{
    State().queue.push_back(std::move(event));
}

// Releases everything as if by the user, with up transitions, so code that waits for a release
// still sees one. A second call finds nothing held and adds no transitions. Queued events are left
// alone.
void Input::ReleaseAll()
{
    auto& s = State();
    for (size_t k = 0; k < KEY_COUNT; ++k) {
        if (s.held[k]) {
            s.held[k] = false;
            s.up[k] = true;
        }
    }
    for (size_t b = 0; b < BUTTON_COUNT; ++b) {
        if (s.buttonHeld[b]) {
            s.buttonHeld[b] = false;
            s.buttonUp[b] = true;
        }
    }
    for (auto& touch : s.touches) {
        // A touch that ended normally this frame keeps Ended.
        if (touch.phase != TouchPhase::Ended) {
            touch.phase = TouchPhase::Canceled;
        }
    }
}

void InstallInputModule()
{
    Engine::AddModule(
        "input",
        [](std::string*) {
            auto& s = State();
            // Drops everything left from an earlier run, including queued events. It must come
            // before the subscription, which is stored in the same state and would be overwritten.
            s = InputState{};
            s.focusSubscription = Engine::OnFocusChanged().Subscribe([](bool focused) {
                if (!focused) {
                    Input::ReleaseAll();
                }
            });
            return true;
        },
        [] {
            auto& s = State();
            // The subscription would otherwise outlast the module's shutdown.
            Engine::OnFocusChanged().Unsubscribe(s.focusSubscription);
            s.queue.clear();
        });
    Engine::AddPhaseHook(FramePhase::Input, RunInputPhase);
}

} // namespace palomir
