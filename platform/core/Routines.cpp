/*
 * Schedules coroutines that belong to components. Starting one puts a record in a shared list and
 * runs it at once up to its first wait; a wait stores in the record the handle to resume and what
 * it waits for. Three kinds of pass, for the frame step, the end of the frame and the physics
 * step, walk the list and resume the records that are due. A record is finished when its coroutine
 * ends, is stopped or loses its owner, but it is erased only when no pass is walking the list.
 */
#include "platform/Routine.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

#include <exception>
#include <list>

namespace palomir {

// Lives in a std::list because the coroutine's promise points to it and Resume keeps an iterator
// while other routines come and go.
struct RoutineRecord {
    uint64_t id = 0;
    Ref<Component> owner;
    const Component* ownerAddress = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> resume; // the innermost waiting coroutine
    WaitState wait;
    // Set while the coroutine is executing, when its frame must not be destroyed.
    bool running = false;
    bool dead = false;
};

namespace {

struct Scheduler {
    std::list<RoutineRecord> records;
    uint64_t nextId = 0;
    int running = 0;
    int passes = 0; // while a pass walks the list, records are only marked, not erased
};

Scheduler& State()
{
    static Scheduler scheduler;
    return scheduler;
}

// Marks the record dead, destroys the coroutine and erases the record. A routine that stops itself
// gets only the mark here, and Resume calls again once it has control back. A repeated call during
// a pass finds root empty and does nothing more.
void Finish(std::list<RoutineRecord>::iterator it)
{
    it->dead = true;
    if (it->running) {
        return; // Resume finishes it once it suspends
    }
    if (it->root) {
        auto root = std::exchange(it->root, {});
        root.destroy();
    }
    if (State().passes == 0) {
        State().records.erase(it);
    }
}

// Removes the records that Finish could not erase during a pass.
void Sweep()
{
    std::erase_if(State().records,
                  [](const RoutineRecord& r) { return r.dead && !r.running && !r.root; });
}

// Resumes a record; returns true when it has ended and was removed.
bool Resume(std::list<RoutineRecord>::iterator it)
{
    RoutineRecord& record = *it;
    // Cleared before resuming, because the coroutine fills it again at its next wait.
    record.wait = WaitState{};
    record.running = true;
    ++State().running;
    record.resume.resume();
    --State().running;
    record.running = false;
    if (record.dead) {
        Finish(it);
        return true;
    }
    if (record.root.done()) {
        // The promise kept the exception; logging it here ends this routine alone and lets the
        // pass go on to the others.
        if (auto e = record.root.promise().exception) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                Log::Error("Uncaught exception in a routine: {}", ex.what());
            } catch (...) {
                Log::Error("Uncaught exception in a routine");
            }
        }
        Finish(it);
        return true;
    }
    return false;
}

// Tells whether a pass of the given kind should resume the record. Timed waits are checked in the
// frame step and need a later frame as well as the time: WaitSeconds(0) called in frame 10 resumes
// in frame 11 at the earliest.
bool Due(const RoutineRecord& r, WaitState::Kind kind)
{
    if (r.dead || r.running || r.wait.kind == WaitState::Kind::None) {
        return false;
    }
    switch (r.wait.kind) {
    case WaitState::Kind::GameSeconds:
        return kind == WaitState::Kind::NextFrame && Clock::FrameCount() > r.wait.frame &&
               Clock::GameTime() >= r.wait.until;
    case WaitState::Kind::RealSeconds:
        return kind == WaitState::Kind::NextFrame && Clock::FrameCount() > r.wait.frame &&
               Clock::RealTime() >= r.wait.until;
    case WaitState::Kind::NextFrame:
        return kind == WaitState::Kind::NextFrame && Clock::FrameCount() > r.wait.frame;
    case WaitState::Kind::Condition:
        return false; // tested separately, since the test may throw
    case WaitState::Kind::EndOfFrame:
        return kind == WaitState::Kind::EndOfFrame;
    case WaitState::Kind::PhysicsStep:
        return kind == WaitState::Kind::PhysicsStep;
    case WaitState::Kind::None:
        return false;
    }
    return false;
}

void RunPoint(WaitState::Kind point)
{
    auto& records = State().records;
    // Routines started during this pass wait for the next one: remember where the list ended.
    if (records.empty()) {
        return;
    }
    ++State().passes;
    auto last = std::prev(records.end());
    bool reachedLast = false;
    for (auto it = records.begin(); !reachedLast;) {
        reachedLast = it == last;
        auto next = std::next(it);
        RoutineRecord& r = *it;
        // A routine that ended, or whose owner is gone, leaves the list.
        if (r.dead || !r.owner) {
            Finish(it);
        } else if (point == WaitState::Kind::NextFrame && !r.dead && !r.running &&
                   r.wait.kind == WaitState::Kind::Condition) {
            bool holds = false;
            try {
                holds = r.wait.condition();
            } catch (const std::exception& e) {
                Log::Error("Uncaught exception in a routine's condition: {}", e.what());
                r.dead = true;
            } catch (...) {
                Log::Error("Uncaught exception in a routine's condition");
                r.dead = true;
            }
            // Dead either because the condition threw or because it stopped its own routine.
            if (r.dead) {
                Finish(it);
            } else if (holds) {
                Resume(it);
            }
        } else if (Due(r, point)) {
            Resume(it);
        }
        it = next;
    }
    // Passes can nest, and an outer one still holds iterators, so only the outermost sweeps.
    if (--State().passes == 0) {
        Sweep();
    }
}

RoutineRecord* CurrentRecord(std::coroutine_handle<Routine::promise_type> h)
{
    return h.promise().record;
}

} // namespace

// Runs when a routine reaches a wait, and leaves in the record what RunPoint needs to resume it.
// Without a record the coroutine stays suspended.
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h)
{
    RoutineRecord* record = CurrentRecord(h);
    if (!record) {
        Log::Error("A routine waited without being started through StartRoutine");
        return;
    }
    record->resume = h;
    record->wait = std::move(state);
}

WaitAwaiter WaitSeconds(float seconds)
{
    WaitState s;
    s.kind = WaitState::Kind::GameSeconds;
    // The deadline is fixed when the wait is made: at game time 5, WaitSeconds(2) is due from 7
    // on.
    s.until = Clock::GameTime() + seconds;
    s.frame = Clock::FrameCount();
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter WaitRealSeconds(float seconds)
{
    WaitState s;
    s.kind = WaitState::Kind::RealSeconds;
    s.until = Clock::RealTime() + seconds;
    s.frame = Clock::FrameCount();
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter NextFrame()
{
    WaitState s;
    s.kind = WaitState::Kind::NextFrame;
    s.frame = Clock::FrameCount();
    return WaitAwaiter{std::move(s)};
}

// The condition is not tested at the call but by the next frame step that reaches the record.
WaitAwaiter WaitUntil(std::function<bool()> condition)
{
    WaitState s;
    s.kind = WaitState::Kind::Condition;
    s.condition = std::move(condition);
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter EndOfFrame()
{
    WaitState s;
    s.kind = WaitState::Kind::EndOfFrame;
    return WaitAwaiter{std::move(s)};
}

WaitAwaiter AfterPhysicsStep()
{
    WaitState s;
    s.kind = WaitState::Kind::PhysicsStep;
    return WaitAwaiter{std::move(s)};
}

// Takes over the coroutine and runs it to its first wait before returning, so the handle may
// already name a routine that has ended.
RoutineHandle Routines::Start(Component& owner, Routine routine)
{
    Routine::Handle root = routine.Release();
    if (!root) {
        return {};
    }
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Warning("A routine was not started: its owner {} is inactive", owner.Owner().Name());
        root.destroy();
        return {};
    }
    auto& scheduler = State();
    auto& record = scheduler.records.emplace_back();
    record.id = ++scheduler.nextId;
    record.owner = Ref<Component>(owner);
    record.ownerAddress = &owner;
    record.root = root;
    record.resume = root;
    root.promise().record = &record;
    // Copied first, since a routine that ends without waiting can have its record erased inside
    // Resume.
    const uint64_t id = record.id;
    Resume(std::prev(scheduler.records.end()));
    return RoutineHandle{id};
}

void Routines::Stop(RoutineHandle handle)
{
    auto& records = State().records;
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->id == handle.id) {
            Finish(it);
            return;
        }
    }
}

void Routines::StopAllOf(const Component& owner)
{
    auto& records = State().records;
    for (auto it = records.begin(); it != records.end();) {
        // Finish may erase the record, so the next iterator is taken beforehand.
        auto next = std::next(it);
        if (it->ownerAddress == &owner && !it->dead) {
            Finish(it);
        }
        it = next;
    }
}

bool Routines::IsRunning(RoutineHandle handle)
{
    for (const auto& r : State().records) {
        if (r.id == handle.id) {
            return !r.dead;
        }
    }
    return false;
}

// Dead records can linger until a pass is over, so the list's size would count too many.
int Routines::RunningCount()
{
    int n = 0;
    for (const auto& r : State().records) {
        n += r.dead ? 0 : 1;
    }
    return n;
}

void Routines::RunFrameStep()
{
    RunPoint(WaitState::Kind::NextFrame);
}

void Routines::RunEndOfFrame()
{
    RunPoint(WaitState::Kind::EndOfFrame);
}

void Routines::RunAfterPhysicsStep()
{
    RunPoint(WaitState::Kind::PhysicsStep);
}

void Routines::StopAll()
{
    auto& records = State().records;
    for (auto it = records.begin(); it != records.end();) {
        auto next = std::next(it);
        Finish(it);
        it = next;
    }
}

} // namespace palomir
