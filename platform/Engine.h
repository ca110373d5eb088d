// The engine: start-up, the frame, and shut-down.
#pragma once

#include "platform/Event.h"

#include <functional>
#include <string>

namespace palomir {

struct EngineOptions {
    std::string title = "Palomir";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// False runs everything but the picture: no window, no GPU. Animation events, bounds,
    /// layout and hit tests still work.
    bool drawing = true;
    /// False plays on in silence, as with no sound device, whatever the machine has: tests.
    bool sound = true;
    /// Frames a second when not tied to the display; 0 runs uncapped.
    int targetFrameRate = 45;
    /// Game seconds per physics step.
    float physicsStep = 0.02f;
    /// A frame longer than this (real seconds) counts as this long.
    float maxFrameDelta = 0.25f;
};

/// The points of a frame, in order. Platform modules hook their work into them.
enum class FramePhase {
    Input,     // window and pointer events
    Physics,   // after the physics step callbacks: simulate and report contacts
    Requests,  // finished HTTP requests and jobs
    Animation, // tweens, then animation, after the frame callbacks and routines
    Layout,    // after the late callbacks
    Draw,
    EndOfFrame, // after end-of-frame waits
    Count
};

/// Runs the frame: input; physics steps of fixed game time (callbacks, simulation, contacts);
/// finished requests; frame callbacks; routines; tweens and animation; late callbacks; layout;
/// drawing; end-of-frame waits; destruction; scene change. Main thread only.
class Engine {
public:
    /// Starts the platform modules. On failure returns false with one sentence in `error`.
    static bool Init(const EngineOptions& options, std::string* error);
    static void Shutdown();
    static bool IsRunning();
    static const EngineOptions& Options();
    static bool DrawingEnabled();

    /// One frame. Returns false once a quit has been carried out.
    static bool Step();
    /// Frames until quit.
    static void Run();
    /// Asks to quit: focus loss and the quit callbacks are raised at the end of this frame.
    static void RequestQuit();
    static bool QuitRequested();
    /// After the last frame: keeps finished requests and jobs reaching their callbacks, and
    /// routines and timers running, without input, physics or drawing, until `done` answers
    /// true or `realSeconds` of real time have passed. Answers `done()`. For the work a quit
    /// waits for briefly, such as the last uploads.
    static bool Drain(const std::function<bool()>& done, double realSeconds);

    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();

    /// Adds work at a frame point, run in the order added. For platform modules.
    static void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    /// While paused, frames run everything but their drawing; for a driver that runs many frames
    /// in a row and looks only at the last.
    static void PauseDrawing(bool paused);
    /// Runs the drawing hooks again between frames, so the window's back buffer holds the whole
    /// last picture, world and interface alike; for screenshots. Does nothing with drawing off.
    static void Redraw();
    /// Module start and stop, run by `Init` and `Shutdown` in order (stop in reverse).
    static void AddModule(std::string name, std::function<bool(std::string*)> start,
                          std::function<void()> stop);

    /// Raised when the window gains (true) or loses focus, after the components' callbacks.
    static Event<bool>& OnFocusChanged();
    static Event<bool>& OnPauseChanged();
    /// Raised once, when the application quits, after focus loss.
    static Event<>& OnQuit();
    /// Raised by the window module when focus changes; components hear it too.
    static void SetFocus(bool focused);
    static bool HasFocus();
};

} // namespace palomir
