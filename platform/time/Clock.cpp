/*
 * Keeps game time, real time and calendar time in one shared state. BeginFrame measures the real
 * time since the last frame and derives the frame's deltas and game time from it. In manual mode
 * real time and the calendar move only when told to, so frames can be stepped exactly.
 */
#include "platform/Time.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace palomir {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
    SteadyClock::time_point start = SteadyClock::now();
    std::atomic<bool> manual{false};
    std::atomic<double> manualReal{0.0};
    std::atomic<int64_t> manualUnixMillis{0};
    std::atomic<int64_t> calendarShift{0};
    double gameTime = 0.0;
    double lastFrameReal = 0.0;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float savedDelta = 0.0f;
    float timeScale = 1.0f;
    uint64_t frames = 0;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

int64_t SystemMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

double Clock::GameTime()
{
    return State().gameTime;
}

float Clock::DeltaTime()
{
    return State().delta;
}

float Clock::UnscaledDeltaTime()
{
    return State().unscaledDelta;
}

double Clock::RealTime()
{
    auto& s = State();
    if (s.manual) {
        return s.manualReal;
    }
    return std::chrono::duration<double>(SteadyClock::now() - s.start).count();
}

float Clock::TimeScale()
{
    return State().timeScale;
}

void Clock::SetTimeScale(float scale)
{
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}

uint64_t Clock::FrameCount()
{
    return State().frames;
}

int64_t Clock::UnixMillis()
{
    auto& s = State();
    const int64_t base = s.manual ? s.manualUnixMillis + static_cast<int64_t>(s.manualReal * 1000.0)
                                  : SystemMillis();
    return base + s.calendarShift;
}

int64_t Clock::UnixSeconds()
{
    const int64_t ms = UnixMillis();
    // Rounds down, also before 1970, where plain division would round towards zero: -1 ms gives
    // -1000 / 1000 = -1, and -1001 ms gives -2.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}

int Clock::LocalOffsetSeconds()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Takes the summer hour off again: 7200 in summer time becomes 3600.
    return static_cast<int>(local.tm_gmtoff) - (local.tm_isdst > 0 ? 3600 : 0);
}

void Clock::SetManual(bool manual, int64_t unixMillis)
{
    auto& s = State();
    if (manual) {
        s.manualReal = RealTime();
        // UnixMillis adds manualReal back, so it is subtracted here: at 5 s, a wanted 100000 is
        // stored as 95000.
        s.manualUnixMillis = unixMillis - static_cast<int64_t>(s.manualReal * 1000.0);
        s.calendarShift = 0; // the calendar starts at `unixMillis`, whatever came before
    } else {
        // Moves the start back so that RealTime goes on from the manual value without a jump.
        s.start = SteadyClock::now() - std::chrono::duration_cast<SteadyClock::duration>(
                                           std::chrono::duration<double>(s.manualReal.load()));
    }
    s.manual = manual;
}

bool Clock::IsManual()
{
    return State().manual;
}

void Clock::Advance(double seconds)
{
    auto& s = State();
    s.manualReal = s.manualReal + seconds;
}

void Clock::ShiftCalendar(int64_t millis)
{
    State().calendarShift += millis;
}

void Clock::BeginFrame(float maxDelta)
{
    auto& s = State();
    const double now = RealTime();
    float real = static_cast<float>(now - s.lastFrameReal);
    s.lastFrameReal = now;
    if (s.frames == 0) {
        real = 0.0f;
    }
    // Time over the limit is dropped, not carried over: after a 2 s stall with a limit of 0.1, the
    // game moves on by 0.1 s at scale 1.
    if (real > maxDelta) {
        real = maxDelta;
    }
    s.unscaledDelta = real;
    s.delta = real * s.timeScale;
    s.gameTime += s.delta;
    ++s.frames;
}

void Clock::BeginPhysicsStep(float step)
{
    auto& s = State();
    // There is one saved value, so steps must not nest: a second begin would overwrite the frame's
    // delta.
    s.savedDelta = s.delta;
    s.delta = step;
}

void Clock::EndPhysicsStep()
{
    auto& s = State();
    s.delta = s.savedDelta;
}

} // namespace palomir
