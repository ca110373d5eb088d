/*
 * Owns the one SDL window and its OpenGL ES context, turns SDL events into input events and
 * presents finished frames. All functions work on the single state behind State(). Start fills it
 * and Stop takes the window down; in between, PumpEvents collects input and Swap, hooked to the
 * end of the frame, shows the picture. With drawing off no window exists, yet size, title and
 * fullscreen are still kept as plain values, so callers need no second path. Sizes come in window
 * units and in drawable pixels, which differ on high-density screens.
 */
#include "platform/Window.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/window/WindowSystem.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace palomir {

namespace {

constexpr int GL_MAJOR = 3;
constexpr int GL_MINOR = 0;
constexpr int COLOUR_BITS = 8;
constexpr int DEPTH_BITS = 24;
constexpr int STENCIL_BITS = 8;
/// The longest a swap waits for the frame before it to be finished.
constexpr GLuint64 FRAME_WAIT_NANOSECONDS = 1'000'000'000;

struct WindowState {
    // Null before Start, after Stop and whenever drawing is off; the functions below test it
    // before they touch SDL or GL.
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Goes up by one with each context and is not reset by Stop, so a number kept from an earlier
    // context cannot match a later one.
    uint64_t contextGeneration = 0;
    /// Signalled once the GPU has finished the last frame swapped.
    GLsync frameDone = nullptr;
    // In window units, while `drawable` is in pixels. Mouse positions arrive in the first and are
    // handed on in the second.
    glm::ivec2 size{1280, 720};
    glm::ivec2 drawable{1280, 720};
    // The size to return to when fullscreen ends.
    glm::ivec2 windowedSize{1280, 720};
    bool fullscreen = false;
    std::string title = "Palomir";
    Event<glm::ivec2> resized;
};

WindowState& State()
{
    static WindowState state;
    return state;
}

// SDL quietly falls back to its offscreen driver when there is no display. That is what tests
// ask for, but a player would get a game that runs with nothing on screen.
bool DriverIsHeadless()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool HeadlessWasAskedFor()
{
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && (std::strcmp(wanted, "offscreen") == 0 || std::strcmp(wanted, "dummy") == 0);
}

/// Without XDG_RUNTIME_DIR, and no absolute WAYLAND_DISPLAY, the Wayland client library
/// cannot find a compositor, and prints an error of its own when asked to. The drivers SDL tries
/// then leave Wayland out, unless the player chose the drivers.
void SkipWaylandWithoutCompositor()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A relative WAYLAND_DISPLAY such as wayland-0 is looked up inside XDG_RUNTIME_DIR, so without
    // that directory only an absolute path can work.
    if (std::getenv("SDL_VIDEODRIVER") || (runtime && *runtime) || (wayland && *wayland == '/')) {
        return;
    }
    std::string drivers;
    // Keeps SDL's own order of preference: x11, wayland, offscreen becomes "x11,offscreen".
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (std::strcmp(name, "wayland") == 0) {
            continue;
        }
        if (!drivers.empty()) {
            drivers += ',';
        }
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Asks SDL for the sizes the window really has, which may not be those requested, since the
// desktop can have its own say.
void ReadSizes()
{
    auto& s = State();
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    s.size = {w, h};
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    s.drawable = {w, h};
}

void NoteResize()
{
    auto& s = State();
    const glm::ivec2 before = s.drawable;
    ReadSizes();
    // SDL can report one resize with two events, and SetSize also calls this directly; the
    // comparison makes listeners hear of each change once. The new sizes are stored before the
    // event is raised, so listeners that ask Window get them.
    if (s.drawable != before) {
        s.resized.Raise(s.drawable);
    }
}

// Works on key codes, which follow the keyboard layout, and not on the physical position of the
// key.
Key KeyFromSdl(SDL_Keycode code)
{
    if (code >= SDLK_a && code <= SDLK_z) {
        // Relies on Key listing its letters without gaps in alphabetical order: SDLK_c gives
        // Key::A + 2. The digits and F1 to F12 below need the same.
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    // The keypad's Enter counts as the main one, whereas the other keypad keys listed here have
    // values of their own.
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_KP_PLUS:
        return Key::KeypadPlus;
    case SDLK_KP_MINUS:
        return Key::KeypadMinus;
    case SDLK_KP_3:
        return Key::Keypad3;
    case SDLK_KP_0:
        return Key::Keypad0;
    case SDLK_KP_2:
        return Key::Keypad2;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_INSERT:
        return Key::Insert;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_PAGEUP:
        return Key::PageUp;
    case SDLK_PAGEDOWN:
        return Key::PageDown;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    case SDLK_RSHIFT:
        return Key::RightShift;
    case SDLK_LCTRL:
        return Key::LeftControl;
    case SDLK_RCTRL:
        return Key::RightControl;
    case SDLK_LALT:
        return Key::LeftAlt;
    case SDLK_RALT:
        return Key::RightAlt;
    case SDLK_MINUS:
        return Key::Minus;
    case SDLK_EQUALS:
        return Key::Equals;
    case SDLK_LEFTBRACKET:
        return Key::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return Key::RightBracket;
    case SDLK_SEMICOLON:
        return Key::Semicolon;
    case SDLK_QUOTE:
        return Key::Quote;
    case SDLK_COMMA:
        return Key::Comma;
    case SDLK_PERIOD:
        return Key::Period;
    case SDLK_SLASH:
        return Key::Slash;
    case SDLK_BACKSLASH:
        return Key::Backslash;
    case SDLK_BACKQUOTE:
        return Key::Backquote;
    default:
        // Translate drops keys that end up here.
        return Key::None;
    }
}

KeyModifiers ModifiersFromSdl(Uint16 mod)
{
    // Each mask covers the left and the right key, so either one sets the flag.
    return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

std::optional<MouseButton> ButtonFromSdl(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// SDL counts window units from the top left; screen positions are drawable pixels from the
// bottom left, at the centre of the pixel under the pointer.
glm::vec2 MouseToScreen(int x, int y)
{
    const auto& s = State();
    // Pixels per window unit. The lower limit of 1 avoids dividing by zero when the window reports
    // no size.
    const glm::vec2 scale = glm::vec2(s.drawable) / glm::max(glm::vec2(s.size), glm::vec2(1.0f));
    // With a 1280 × 720 window on 2560 × 1440 pixels the scale is 2, and the top left unit (0, 0)
    // becomes (1, 1439).
    return {(static_cast<float>(x) + 0.5f) * scale.x,
            static_cast<float>(s.drawable.y) - (static_cast<float>(y) + 0.5f) * scale.y};
}

glm::vec2 FingerToScreen(float x, float y)
{
    // SDL gives finger positions as fractions of the window from its top left, so no unit scale is
    // needed. On 1280 × 720 pixels, (0.25, 0.25) becomes (320, 540).
    const glm::vec2 d(State().drawable);
    return {x * d.x, (1.0f - y) * d.y};
}

// Size changes do not go into `out`; they update the state and reach listeners through the resize
// event while events are still being pumped.
void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<InputEvent>& out)
{
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        NoteResize();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back({.type = InputEvent::Type::FocusGained});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.push_back({.type = InputEvent::Type::FocusLost});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        // SDL normally follows the closing of its last window with SDL_QUIT, which also becomes a
        // Close, so one click can deliver two.
        out.push_back({.type = InputEvent::Type::Close});
        break;
    default:
        break;
    }
}

void Translate(const SDL_Event& e, std::vector<InputEvent>& out)
{
    switch (e.type) {
    case SDL_QUIT:
        out.push_back({.type = InputEvent::Type::Close});
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(e.window, out);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const Key key = KeyFromSdl(e.key.keysym.sym);
        // Only the key event is lost: a character typed with an unlisted key still arrives as
        // SDL_TEXTINPUT.
        if (key == Key::None) {
            break;
        }
        InputEvent event =
            e.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key);
        event.modifiers = ModifiersFromSdl(e.key.keysym.mod);
        // Set for the key-down events that SDL repeats while a key is held.
        event.repeat = e.key.repeat != 0;
        out.push_back(std::move(event));
        break;
    }
    case SDL_TEXTINPUT:
        out.push_back(InputEvent::Text(e.text.text));
        break;
    case SDL_MOUSEMOTION:
        // Skips motion that SDL made up from a touch, since the finger events below already report
        // it. The button and wheel cases do the same.
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            out.push_back(InputEvent::MouseMove(MouseToScreen(e.motion.x, e.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const auto button = ButtonFromSdl(e.button.button);
        if (e.button.which == SDL_TOUCH_MOUSEID || !button) {
            break;
        }
        const glm::vec2 at = MouseToScreen(e.button.x, e.button.y);
        out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(*button, at)
                                                    : InputEvent::MouseUp(*button, at));
        break;
    }
    case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
            // With reversed scrolling SDL hands over negated values; multiplying by -1 restores
            // the plain direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            // The precise values keep the fractions of a step that touchpads and fine wheels send.
            out.push_back(InputEvent::Wheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip}));
        }
        break;
    case SDL_FINGERDOWN:
        // The finger id ties together the down, move and up events of one finger when several
        // touch at once.
        out.push_back(
            InputEvent::TouchDown(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y)));
        break;
    case SDL_FINGERMOTION:
        out.push_back(
            InputEvent::TouchMove(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y)));
        break;
    case SDL_FINGERUP:
        out.push_back(
            InputEvent::TouchUp(e.tfinger.fingerId, FingerToScreen(e.tfinger.x, e.tfinger.y)));
        break;
    default:
        break;
    }
}

// Undoes what Start has made so far and returns false, so that Start can end with one statement.
// The context goes before the window it draws to. Callers put SDL_GetError into the sentence,
// which is therefore read before this clean-up can change it.
bool Fail(std::string* error, const std::string& sentence)
{
    if (error) {
        *error = sentence;
    }
    auto& s = State();
    if (s.context) {
        SDL_GL_DeleteContext(s.context);
        s.context = nullptr;
    }
    if (s.window) {
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

// Shared by Start and RemakeOffscreenWindow, because a context can only move to a window of a
// matching kind.
constexpr Uint32 WINDOWED_FLAGS =
    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

/// The offscreen driver draws into a surface of the size its window was made with, and a resize
/// leaves the surface as it was: a new window of the new size takes the same context over, with
/// every texture and buffer in it. False, with the old window kept, when that fails.
bool RemakeOffscreenWindow(glm::ivec2 size)
{
    auto& s = State();
    SDL_Window* resized = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, size.x, size.y, WINDOWED_FLAGS);
    if (!resized) {
        return false;
    }
    // The context moves to the new window before the old one is destroyed, so it is never left
    // without a surface. If the move fails, it is bound to the old window again.
    if (SDL_GL_MakeCurrent(resized, s.context) != 0) {
        SDL_DestroyWindow(resized);
        SDL_GL_MakeCurrent(s.window, s.context);
        return false;
    }
    SDL_DestroyWindow(s.window);
    s.window = resized;
    return true;
}

// SDL reads these when it creates the window and the context, so they have to be set before both.
void SetGlAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, COLOUR_BITS);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DEPTH_BITS);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, STENCIL_BITS);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

} // namespace

// Opens the window and makes its context current on the calling thread. With drawing off, it only
// stores the options and succeeds without calling SDL. On failure everything made so far is taken
// down and `error` gets one sentence.
bool WindowSystem::Start(const EngineOptions& options, std::string* error)
{
    auto& s = State();
    s.title = options.title;
    // Stored for a fullscreen start too, so that leaving fullscreen later has a size to return to.
    s.size = s.drawable = s.windowedSize = {options.width, options.height};
    s.fullscreen = options.fullscreen;
    if (!options.drawing) {
        return true;
    }
    // The engine handles SIGINT and SIGTERM itself; fingers and the mouse stay apart.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Keeps a fullscreen window in view when the player moves to another screen or program.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Has to run before SDL starts its video part, which picks the driver from the hint this may
    // set.
    SkipWaylandWithoutCompositor();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(error, std::string("The window could not open: ") + SDL_GetError() + ".");
    }
    // Can be asked only now, because SDL has no current driver before its video part is running.
    if (DriverIsHeadless() && !HeadlessWasAskedFor()) {
        return Fail(error, "Palomir found no display to open its window on; start it from a "
                           "desktop session.");
    }
    SetGlAttributes();
    Uint32 flags = WINDOWED_FLAGS;
    if (s.fullscreen) {
        // Takes the desktop's own resolution instead of switching modes, so the window may not get
        // the size in the options; ReadSizes below picks up the real one.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    s.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                options.width, options.height, flags);
    if (!s.window) {
        return Fail(error, std::string("The window could not open: ") + SDL_GetError() + ".");
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        return Fail(error, std::string("This computer's graphics do not offer OpenGL ES 3.0 (") +
                               SDL_GetError() + ").");
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    // The engine paces frames itself.
    SDL_GL_SetSwapInterval(0);
    // Tells holders of GL names that theirs are out of date: the first Start gives 1, and a Start
    // after Stop gives 2, at which the UI renderer builds its shader and buffers again.
    ++s.contextGeneration;
    ReadSizes();
    // Stays on until Stop, so a typed letter arrives both as a key and as text.
    SDL_StartTextInput();
    Log::Info("Window {}x{} ({}x{} pixels) on {}: {}", s.size.x, s.size.y, s.drawable.x,
              s.drawable.y, SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// The fence is deleted while its context still exists, and the context before its window. Without
// a window nothing happens, so a second call does no harm.
void WindowSystem::Stop()
{
    auto& s = State();
    if (!s.window) {
        return;
    }
    SDL_StopTextInput();
    if (s.frameDone) {
        glDeleteSync(s.frameDone);
        s.frameDone = nullptr;
    }
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowSystem::PumpEvents(std::vector<InputEvent>& out)
{
    if (!State().window) {
        return;
    }
    SDL_Event e;
    // Empties SDL's queue and appends to `out`, leaving what the caller already had there.
    while (SDL_PollEvent(&e)) {
        Translate(e, out);
    }
}

uint64_t WindowSystem::ContextGeneration()
{
    return State().contextGeneration;
}

bool WindowSystem::ContextAlive(uint64_t generation)
{
    const auto& s = State();
    // Both tests are needed: after Stop the number still matches but the context is null, and
    // after a new Start the context is there but the number differs.
    return s.context && generation == s.contextGeneration;
}

bool Window::IsOpen()
{
    return State().window != nullptr;
}

glm::ivec2 Window::Size()
{
    return State().size;
}

glm::ivec2 Window::DrawableSize()
{
    return State().drawable;
}

void Window::SetSize(glm::ivec2 size)
{
    auto& s = State();
    // A side of 0 or less becomes 1.
    size = glm::max(size, glm::ivec2(1));
    // Remembered in fullscreen too, where the window itself stays as it is; SetFullscreen applies
    // it on the way back.
    s.windowedSize = size;
    if (!s.window) {
        // Without a window both sizes are simply the requested one, and listeners are told just as
        // for a real resize.
        const bool changed = s.drawable != size;
        s.size = s.drawable = size;
        if (changed) {
            s.resized.Raise(size);
        }
        return;
    }
    if (s.fullscreen) {
        return;
    }
    SDL_SetWindowSize(s.window, size.x, size.y);
    // `drawable` still holds the old size here, since NoteResize runs below. A headless driver
    // needs a new window only when the size really changes.
    if (DriverIsHeadless() && s.drawable != size && !RemakeOffscreenWindow(size)) {
        Log::Warning("The offscreen window could not take its new size: {}", SDL_GetError());
    }
    NoteResize();
}

Event<glm::ivec2>& Window::OnResized()
{
    return State().resized;
}

bool Window::IsFullscreen()
{
    return State().fullscreen;
}

void Window::SetFullscreen(bool fullscreen)
{
    auto& s = State();
    if (s.fullscreen == fullscreen) {
        return;
    }
    s.fullscreen = fullscreen;
    if (!s.window) {
        return;
    }
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Fullscreen could not change: {}", SDL_GetError());
        // Put back so that IsFullscreen goes on telling what the window really shows.
        s.fullscreen = !fullscreen;
        return;
    }
    if (!fullscreen) {
        // SetSize only stores its size during fullscreen, so the latest one is applied here.
        SDL_SetWindowSize(s.window, s.windowedSize.x, s.windowedSize.y);
    }
    // Reads the sizes at once instead of waiting for the next PumpEvents; if SDL reports the same
    // change later, the comparison in NoteResize keeps it quiet.
    NoteResize();
}

const std::string& Window::Title()
{
    return State().title;
}

void Window::SetTitle(std::string_view title)
{
    auto& s = State();
    s.title = std::string(title);
    if (s.window) {
        SDL_SetWindowTitle(s.window, s.title.c_str());
    }
}

// Shows the finished frame, then waits for the one before it. When the swap of frame 5 returns,
// frame 4 is done and only frame 5 may still be running; the first swap has no fence to wait for.
void Window::Swap()
{
    auto& s = State();
    if (!s.window) {
        return;
    }
    SDL_GL_SwapWindow(s.window);
    // One frame in flight at most: a frame is only queued once the one before it is finished.
    // Without this the game runs ahead of a slow GPU, and a software rasterizer keeps the work
    // of every queued frame (hundreds of megabytes on a busy machine) for as long as it runs.
    if (s.frameDone) {
        // The flush bit sends the fence to the GPU, without which the wait might not end before
        // its limit. The result is not looked at, so a stalled GPU holds a frame up for a second
        // at most and the game then goes on.
        glClientWaitSync(s.frameDone, GL_SYNC_FLUSH_COMMANDS_BIT, FRAME_WAIT_NANOSECONDS);
        glDeleteSync(s.frameDone);
    }
    // Placed behind all commands of the frame just swapped; the next Swap waits on it and deletes
    // it, and Stop deletes the last one.
    s.frameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

} // namespace palomir

namespace palomir {

// Only registers the module and the hook; no window opens here. The options are read inside the
// start function, so they count as they are when it runs, not when it is registered.
void InstallWindowModule()
{
    Engine::AddModule(
        "window", [](std::string* error) { return WindowSystem::Start(Engine::Options(), error); },
        [] { WindowSystem::Stop(); });
    // After the end-of-frame waits, so that they can still read the finished frame.
    Engine::AddPhaseHook(FramePhase::EndOfFrame, [] { Window::Swap(); });
}

} // namespace palomir
