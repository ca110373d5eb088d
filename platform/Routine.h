// Routines: C++20 coroutines bound to an owner component.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace palomir {

class Component;
struct RoutineRecord;

/// Names a running routine, to stop it with `Component::StopRoutine`.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// A routine. Start one with `Component::StartRoutine`: it runs to its first wait inside that
/// call, and ends for good when it returns, is stopped, throws (logged as an error), or when
/// its owner's object is deactivated or the owner destroyed. A routine may `co_await` another
/// routine, which then runs as part of it.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineRecord* record = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object()
        {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                if (auto next = h.promise().continuation) {
                    return next;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    /// Awaiting a routine runs it inside the awaiting one; its exception passes on.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    template<class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept
    {
        handle.promise().continuation = parent;
        handle.promise().record = parent.promise().record;
        return handle;
    }
    void await_resume()
    {
        if (handle && handle.promise().exception) {
            std::rethrow_exception(handle.promise().exception);
        }
    }

    /// For the scheduler: gives up ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle, {}); }

private:
    void Reset()
    {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

/// How a routine waits; the scheduler resumes it when the wait is over.
struct WaitState {
    enum class Kind {
        None,
        GameSeconds,
        RealSeconds,
        NextFrame,
        Condition,
        EndOfFrame,
        PhysicsStep
    };
    Kind kind = Kind::None;
    double until = 0.0;
    uint64_t frame = 0;
    std::function<bool()> condition;
};

/// Puts the awaiting routine to sleep in the given state.
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (at least until the next frame). At time scale 0 it never ends.
WaitAwaiter WaitSeconds(float seconds);
/// Waits `seconds` of real time (at least until the next frame).
WaitAwaiter WaitRealSeconds(float seconds);
/// Resumes at the next frame's routine step.
WaitAwaiter NextFrame();
/// Resumes at the routine step of the first frame where `condition` holds. It is not tested
/// in the starting call; the first test is at this frame's routine step, if it is still ahead.
WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes after this frame has been drawn.
WaitAwaiter EndOfFrame();
/// Resumes after the next physics step.
WaitAwaiter AfterPhysicsStep();

/// The scheduler, driven by the engine's frame. Main thread only.
class Routines {
public:
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(RoutineHandle handle);
    /// Ends every routine of this owner (deactivation, destruction).
    static void StopAllOf(const Component& owner);
    static bool IsRunning(RoutineHandle handle);
    static int RunningCount();

    /// Frame points.
    static void RunFrameStep();
    static void RunEndOfFrame();
    static void RunAfterPhysicsStep();
    /// Ends every routine; the engine calls this at shutdown.
    static void StopAll();
};

} // namespace palomir
