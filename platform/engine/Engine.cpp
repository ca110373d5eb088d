/*
 * Starts and stops the platform modules and drives the frame loop. Modules register a start, a
 * stop and hooks for the frame's phases; Init starts them in order, and Step then runs one frame
 * by calling hooks, physics, scene and routines in a fixed sequence. All of it shares one
 * EngineState. A quit, whether requested by code or by a signal, is acted on only at the end of a
 * frame, so the frame under way is completed first.
 */
#include "platform/Engine.h"

#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <malloc.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

namespace palomir {

void InstallPlatformModules();

namespace {

/// Blocks this large and larger are mapped on their own and go back to the system when freed.
/// Left to itself the allocator raises this bound as big blocks come and go, and the chunks,
/// meshes and maps of each world visited then stay resident between visits.
constexpr int OWN_MAPPING_BYTES = 256 * 1024;

// started records which modules Shutdown has to stop, so a start that failed halfway through the
// list undoes only what had come up.
struct Module {
    std::string name;
    std::function<bool(std::string*)> start;
    std::function<void()> stop;
    bool started = false;
};

struct EngineState {
    EngineOptions options;
    bool running = false;
    bool quitRequested = false;
    bool quitDone = false;
    bool drawingPaused = false;
    bool focused = true;
    bool modulesInstalled = false;
    double physicsAccumulator = 0.0;
    // Real time at which the next frame is due; zero means that no schedule has been set yet.
    double nextFrameAt = 0.0;
    std::array<std::vector<std::function<void()>>, static_cast<size_t>(FramePhase::Count)> hooks;
    std::vector<Module> modules;
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quit;
};

EngineState& State()
{
    static EngineState state;
    return state;
}

// Kept apart from EngineState as an atomic because the handler can interrupt any code; it only
// sets this flag, and Step acts on it later.
std::atomic<bool> signalQuit{false};

extern "C" void OnSignal(int)
{
    signalQuit = true;
}

void RunHooks(FramePhase phase)
{
    auto& hooks = State().hooks[static_cast<size_t>(phase)];
    for (size_t i = 0; i < hooks.size(); ++i) {
        CallGuarded(hooks[i]);
    }
}

void RunPhysics()
{
    auto& s = State();
    const float step = s.options.physicsStep;
    s.physicsAccumulator += Clock::DeltaTime();
    int steps = 0;
    constexpr int MAX_STEPS_A_FRAME = 8;
    while (s.physicsAccumulator >= step && steps < MAX_STEPS_A_FRAME) {
        s.physicsAccumulator -= step;
        ++steps;
        Clock::BeginPhysicsStep(step);
        SceneRuntime::RunPhysicsStep();
        RunHooks(FramePhase::Physics);
        Clock::EndPhysicsStep();
        Routines::RunAfterPhysicsStep();
    }
    // Time still owed after eight steps is dropped, so a slow frame does not load more work onto
    // the next ones. At 0.02 s a step, a backlog of 0.5 s runs 0.16 s and forgets the rest.
    if (steps == MAX_STEPS_A_FRAME) {
        s.physicsAccumulator = 0.0;
    }
}

// Sleeps until a scheduled time instead of for a fixed span, so small delays do not add up. At 100
// frames a second, a frame that is 4 ms late does not sleep, and the next one is due 6 ms later.
// Once more than a whole period late, the schedule restarts from now instead of rushing frames to
// catch up.
void Pace()
{
    auto& s = State();
    if (s.options.targetFrameRate <= 0 || Clock::IsManual()) {
        return;
    }
    const double period = 1.0 / s.options.targetFrameRate;
    const double now = Clock::RealTime();
    if (s.nextFrameAt <= 0.0 || now - s.nextFrameAt > period) {
        s.nextFrameAt = now + period;
        return;
    }
    const double wait = s.nextFrameAt - now;
    if (wait > 0.0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    s.nextFrameAt += period;
}

} // namespace

bool Engine::Init(const EngineOptions& options, std::string* error)
{
    auto& s = State();
    s.options = options;
    s.quitRequested = false;
    s.quitDone = false;
    s.drawingPaused = false;
    // Cleared before the handlers are installed, so a signal that arrives during startup is not
    // lost.
    signalQuit = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    mallopt(M_MMAP_THRESHOLD, OWN_MAPPING_BYTES);
    // Modules and hooks stay registered after Shutdown; installing them again on a second Init
    // would run each one twice.
    if (!s.modulesInstalled) {
        s.modulesInstalled = true;
        InstallPlatformModules();
    }
    for (auto& module : s.modules) {
        std::string why;
        if (!module.start(&why)) {
            if (error) {
                *error = why.empty() ? "The " + module.name + " could not start." : why;
            }
            // Stops the modules already started, in reverse; the one that failed is not marked
            // started, so its stop is not called.
            Shutdown();
            return false;
        }
        module.started = true;
    }
    s.running = true;
    return true;
}

void Engine::Shutdown()
{
    auto& s = State();
    // Scene and routines go first, while the modules they may use are still up. Modules then stop
    // in reverse order, so a later one can rely on an earlier one to the end.
    SceneRuntime::Clear();
    Routines::StopAll();
    for (auto it = s.modules.rbegin(); it != s.modules.rend(); ++it) {
        if (it->started) {
            // Cleared before the call, so a repeated Shutdown does not stop the same module twice.
            it->started = false;
            CallGuarded(it->stop);
        }
    }
    s.running = false;
}

bool Engine::IsRunning()
{
    return State().running;
}

const EngineOptions& Engine::Options()
{
    return State().options;
}

bool Engine::DrawingEnabled()
{
    return State().options.drawing;
}

void Engine::PauseDrawing(bool paused)
{
    State().drawingPaused = paused;
}

// Draws outside the normal frame, and does so even while PauseDrawing holds back the drawing in
// Step.
void Engine::Redraw()
{
    if (State().options.drawing) {
        RunHooks(FramePhase::Draw);
    }
}

// Runs one frame and returns false once the engine has quit; later calls then return at once
// without running anything.
bool Engine::Step()
{
    auto& s = State();
    if (s.quitDone) {
        return false;
    }
    if (signalQuit) {
        s.quitRequested = true;
    }
    Clock::BeginFrame(s.options.maxFrameDelta);
    RunHooks(FramePhase::Input);
    RunPhysics();
    RunHooks(FramePhase::Requests);
    SceneRuntime::RunStartAndFrame();
    Routines::RunFrameStep();
    RunHooks(FramePhase::Animation);
    SceneRuntime::RunLateFrame();
    RunHooks(FramePhase::Layout);
    if (s.options.drawing && !s.drawingPaused) {
        RunHooks(FramePhase::Draw);
    }
    Routines::RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);
    SceneRuntime::EndFrame();
    // Read again so that a signal that came during the frame ends the loop now, not a frame later.
    if (signalQuit) {
        s.quitRequested = true;
    }
    if (s.quitRequested) {
        // Listeners hear of the lost focus before the quit event, as they would if the player had
        // switched away first.
        if (s.focused) {
            SetFocus(false);
        }
        s.quit.Raise();
        s.quitDone = true;
        return false;
    }
    Pace();
    return true;
}

void Engine::Run()
{
    while (Step()) {
    }
}

// Runs a reduced frame, without input, physics, scene updates or drawing, so that requests and
// routines can finish. The limit counts steady real time, apart from the engine's Clock. With zero
// seconds no frame runs and the result is just done().
bool Engine::Drain(const std::function<bool()>& done, double realSeconds)
{
    constexpr auto PAUSE = std::chrono::milliseconds(5);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    auto& s = State();
    while (!done() && std::chrono::steady_clock::now() < end) {
        Clock::BeginFrame(s.options.maxFrameDelta);
        RunHooks(FramePhase::Requests);
        Routines::RunFrameStep();
        Routines::RunEndOfFrame();
        SceneRuntime::EndFrame();
        std::this_thread::sleep_for(PAUSE);
    }
    // Asked once more, so work finished by the last pass counts even if time ran out.
    return done();
}

void Engine::RequestQuit()
{
    State().quitRequested = true;
}

bool Engine::QuitRequested()
{
    // Includes a signal that Step has not picked up yet.
    return State().quitRequested || signalQuit;
}

void Engine::SetTargetFrameRate(int framesPerSecond)
{
    State().options.targetFrameRate = framesPerSecond;
}

int Engine::TargetFrameRate()
{
    return State().options.targetFrameRate;
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook)
{
    State().hooks[static_cast<size_t>(phase)].push_back(std::move(hook));
}

// Only Init calls start, so a module added while the engine runs stays idle until the next Init.
void Engine::AddModule(std::string name, std::function<bool(std::string*)> start,
                       std::function<void()> stop)
{
    State().modules.push_back(Module{std::move(name), std::move(start), std::move(stop)});
}

Event<bool>& Engine::OnFocusChanged()
{
    return State().focusChanged;
}

Event<bool>& Engine::OnPauseChanged()
{
    return State().pauseChanged;
}

Event<>& Engine::OnQuit()
{
    return State().quit;
}

void Engine::SetFocus(bool focused)
{
    auto& s = State();
    if (s.focused == focused) {
        return;
    }
    // Set before anyone is told, so HasFocus already gives the new value inside the handlers. The
    // scene hears before the event's subscribers.
    s.focused = focused;
    SceneRuntime::RaiseFocus(focused);
    s.focusChanged.Raise(focused);
}

bool Engine::HasFocus()
{
    return State().focused;
}

} // namespace palomir
