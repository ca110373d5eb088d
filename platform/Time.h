// The one clock: game time, real time and the calendar.
#pragma once

#include <cstdint>

namespace palomir {

/// Game time advances by the frame's delta times the time scale; real time is wall-clock
/// seconds since start, unaffected by the scale; the calendar is Unix time. A test may drive
/// the clock by hand, so that a day passes at once. Main thread only, except `UnixSeconds`,
/// `UnixMillis` and `RealTime`, which any thread may read.
class Clock {
public:
    /// Scaled seconds since start, as of the current frame.
    static double GameTime();
    /// Scaled seconds of the current frame (or physics step, inside one).
    static float DeltaTime();
    /// Real seconds of the current frame.
    static float UnscaledDeltaTime();
    /// Real seconds since start. Advances during a frame when the clock is not manual.
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();

    /// Seconds and milliseconds since 1970, UTC, on the game's calendar.
    static int64_t UnixSeconds();
    static int64_t UnixMillis();
    /// The local time zone's offset from UTC in seconds, standard time.
    static int LocalOffsetSeconds();

    /// Tests: time moves only through `Advance`, and the calendar starts at `unixMillis`.
    static void SetManual(bool manual, int64_t unixMillis = 0);
    static bool IsManual();
    /// Manual clock: moves real time and the calendar on by `seconds`. Game time follows
    /// frame by frame.
    static void Advance(double seconds);
    /// Shifts the calendar alone (a day passes), in any mode.
    static void ShiftCalendar(int64_t millis);

    /// The engine's frame step: begins a frame of at most `maxDelta` real seconds.
    static void BeginFrame(float maxDelta);
    /// The engine's physics step: game time moves by `step`, delta time reads `step`.
    static void BeginPhysicsStep(float step);
    static void EndPhysicsStep();
};

} // namespace palomir
